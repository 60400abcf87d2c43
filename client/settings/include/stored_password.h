#pragma once

#include <string>
#include <string_view>

namespace platform {
class ProtectedData;
class SettingsStore;
}  // namespace platform

// The description every stored password is protected under.
inline constexpr char kStoredPasswordDescription[] = "Telvane Login";

// Where the data-protection key of this user lives: a private folder under the suite's data
// folder.
std::string StoredPasswordKeyFolder();

// Protects the password (with its terminating zero, as the stored form always had) and writes
// it as a binary value. When protection fails nothing is remembered: the value is deleted, so
// no older form of the password stays behind either, and false is returned with the reason in
// *error (the reason never contains the password).
bool StorePassword(platform::SettingsStore &store, const platform::ProtectedData &protection,
                   std::string_view key, std::string_view valueName, std::string_view password,
                   std::string *error = nullptr);

// The stored password, or empty when there is none or it cannot be unprotected (the connect
// dialog then asks for it). A string value is the scrambled form of older versions, one byte per
// character of the stored text: it is read so that the next StorePassword replaces it by a
// protected one, and is never written.
std::string LoadPassword(const platform::SettingsStore &store,
                         const platform::ProtectedData &protection, std::string_view key,
                         std::string_view valueName);

// The symmetric scrambling of older versions (a fixed-seed generator XORed over the bytes); the
// output ends at its first zero byte.
std::string ScrambleLegacyPassword(std::string_view text);
