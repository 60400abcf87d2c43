#pragma once

#include <array>
#include <optional>
#include <cstdint>
#include <string>

#include "platform/settings_store.h"
#include "plxmgui_settings_key.h"

namespace plxmgui {

// Key enumerations in table order; each ends with its count.
enum GlobalPropsBoolKey {
  FolderFilters_IgnoreFileSuffixes,
  FolderFilters_IgnoreDirectoryFilters,
  FolderMain_HideIdentical,
  FolderMain_HideSingletons,
  FolderMain_HideFolders,
  FileMain_IgnoreWhitespace,
  FileMain_IgnoreCase,
  FileDisplay_VSync,
  FileDisplay_HSync,
  FileDisplay_LineNumbers,
  FileDisplay_InlineChanges,
  FileCharacterEncodingsUseAnsi,
  __last_bool_key__
};

// Colours are Windows colour values, 0x00BBGGRR.
enum GlobalPropsLongKey {
  FileDisplay_TabWidth,
  FileDisplay_TextSize,
  FileDisplay_InlineSimplify,
  Folder_Colors_Identical_fg,
  Folder_Colors_Identical_bg,
  Folder_Colors_Different_fg,
  Folder_Colors_Different_bg,
  Folder_Colors_LeftOnly_fg,
  Folder_Colors_LeftOnly_bg,
  Folder_Colors_RightOnly_fg,
  Folder_Colors_RightOnly_bg,
  Folder_Colors_Folders_fg,
  Folder_Colors_Folders_bg,
  Folder_Colors_Error_fg,
  Folder_Colors_Error_bg,
  File_Colors_Identical_fg,
  File_Colors_Identical_bg,
  File_Colors_Identical_to_middle_bg,
  File_Colors_Identical_inline_bg,
  File_Colors_Add_fg,
  File_Colors_Add_bg,
  File_Colors_Delete_fg,
  File_Colors_Delete_bg,
  File_Colors_Change_fg,
  File_Colors_Change_bg,
  File_Colors_Conflict_fg,
  File_Colors_Conflict_bg,
  Options_Dialog_Tab,
  __last_long_key__
};

enum GlobalPropsStringKey {
  FolderFilters_FileSuffixes,
  FolderFilters_DirectoryFilters,
  FileCharacterEncodingsAnsi,
  FileCharacterEncodingsUnicode,
  __last_string_key__
};

// The tool's options, loaded once and written back at the end with only the values that differ
// from what was loaded, so a run that changes nothing writes nothing and two tools running at
// once do not overwrite each other's unrelated changes. Switches and numbers are 32-bit integers
// in the store, strings are strings; a stored value of another type counts as missing. Store
// failures are silent: an unreadable file gives the defaults, an unwritable one loses the run's
// changes. An empty file name keeps the values in memory only.
class GlobalProps {
 public:
  explicit GlobalProps(std::string settingsFile = platform::SettingsStore::CurrentUserFile());
  // Saves.
  ~GlobalProps();
  GlobalProps(const GlobalProps&) = delete;
  GlobalProps& operator=(const GlobalProps&) = delete;

  bool Get(GlobalPropsBoolKey key) const;
  std::int32_t Get(GlobalPropsLongKey key) const;
  const std::string& Get(GlobalPropsStringKey key) const;
  static bool Default(GlobalPropsBoolKey key);
  static std::int32_t Default(GlobalPropsLongKey key);
  static std::string Default(GlobalPropsStringKey key);
  static const char* Name(GlobalPropsBoolKey key);
  static const char* Name(GlobalPropsLongKey key);
  static const char* Name(GlobalPropsStringKey key);

  // Each answers whether the value differed; a change marks the key as changed.
  bool Set(GlobalPropsBoolKey key, bool value);
  bool Set(GlobalPropsLongKey key, std::int32_t value);
  bool Set(GlobalPropsStringKey key, const std::string& value);

  bool WasChanged(GlobalPropsBoolKey key) const;
  bool WasChanged(GlobalPropsLongKey key) const;
  bool WasChanged(GlobalPropsStringKey key) const;
  void ClearChangedFlags();

  // Writes every value that differs from the stored one.
  void Save();

 private:
  template <typename Value, std::size_t Count>
  struct Values {
    std::array<Value, Count> current{};
    std::array<Value, Count> stored{};
    std::array<bool, Count> changed{};
  };

  std::string settingsFile_;
  Values<bool, __last_bool_key__> bools_;
  Values<std::int32_t, __last_long_key__> longs_;
  Values<std::string, __last_string_key__> strings_;
};

// The one settings object of the process, shared by every main window while the embedding
// interface is referenced: the first reference loads it, the last release saves and frees it.
GlobalProps& AddGlobalPropsReference();
void ReleaseGlobalPropsReference();
// The loaded object; only valid while a reference is held.
GlobalProps& Props();

}  // namespace plxmgui
