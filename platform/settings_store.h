#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QSettings;

namespace platform {

// The registry types that the suite stores. The type is part of a value: whether a stored
// password is binary or a string decides how it is read.
enum class ValueType { String, DWord, Binary };

struct StoredValue {
  ValueType type = ValueType::String;
  std::string bytes;         // String (UTF-8 text) and Binary
  std::uint32_t number = 0;  // DWord
};

// The current user's registry hive. Keys are registry paths with "\" between the parts
// ("SOFTWARE\Telvane\Telvane\Settings"), values are named within their key as in the registry.
// On this platform the hive is one file in the text form of registry export files; every
// program of the suite (client, plug-in, diff tool) opens the same file, and changes of
// several processes are merged when each one flushes, under a lock file.
class SettingsStore {
 public:
  // $XDG_CONFIG_HOME/Telvane/HKEY_CURRENT_USER.reg ($HOME/.config when unset).
  static std::string CurrentUserFile();
  // The machine-wide values that every user's programs read (such as the default source-control
  // provider): $TVN_MACHINE_SETTINGS, else /etc/xdg/Telvane/HKEY_LOCAL_MACHINE.reg.
  static std::string LocalMachineFile();

  // Which registry hive the file holds; it names the sections the file is written with.
  enum class Hive { CurrentUser, LocalMachine };

  explicit SettingsStore(const std::string& file = CurrentUserFile(), Hive hive = Hive::CurrentUser);
  // Flushes what was changed.
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  std::optional<StoredValue> Read(std::string_view key, std::string_view name) const;
  // The value when it is a 32-bit integer, otherwise `fallback` (missing or of another type).
  std::int32_t ReadInteger(std::string_view key, std::string_view name,
                           std::int32_t fallback) const;
  // The value when it is a string, otherwise `fallback`.
  std::string ReadString(std::string_view key, std::string_view name,
                         std::string_view fallback) const;

  void WriteString(std::string_view key, std::string_view name, std::string_view text);
  void WriteInteger(std::string_view key, std::string_view name, std::uint32_t number);
  void WriteBinary(std::string_view key, std::string_view name, std::string_view bytes);
  void Delete(std::string_view key, std::string_view name);

  // Writes the changes to the file and takes in those of other processes. False when the file
  // could not be read or written.
  bool Flush();

  const std::string& File() const { return file_; }

 private:
  std::string file_;
  const char* hiveRoot_;
  std::unique_ptr<QSettings> settings_;
};

}  // namespace platform
