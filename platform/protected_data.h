#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Data only this user can read back, standing in for the platform's data-protection API:
// a libsodium secret box under a random key of 32 bytes kept in a file of the user's own
// (folder mode 0700, file mode 0600, both owned by the user; anything else is refused rather
// than trusted). The description is bound to the data: a blob made under one description does
// not open under another. Losing the key file makes every blob unreadable, which callers treat
// like data that cannot be unprotected.
class ProtectedData {
 public:
  // `keyFolder` holds the key file; it is created (0700) when missing.
  explicit ProtectedData(std::string keyFolder);

  // The protected blob, creating the key on first use. Nothing on failure, with the reason in
  // *error (never containing the data).
  std::optional<std::string> Protect(std::string_view data, std::string_view description,
                                     std::string* error = nullptr) const;
  // The data of a blob from Protect with the same description. Nothing when the key is
  // missing, unsafe or another one, or the blob is damaged.
  std::optional<std::string> Unprotect(std::string_view blob, std::string_view description,
                                       std::string* error = nullptr) const;

  std::string KeyFile() const;

 private:
  std::string keyFolder_;
};

}  // namespace platform
