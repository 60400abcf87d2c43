#include "stored_password.h"

#include <cstdint>

#include "platform/app_data_folder.h"
#include "platform/protected_data.h"
#include "platform/settings_store.h"

namespace {

// The text up to its first zero byte.
std::string UpToZero(std::string text)
{
    const size_t zero = text.find('\0');
    if (zero != std::string::npos)
        text.resize(zero);
    return text;
}

}  // namespace

std::string StoredPasswordKeyFolder()
{
    return platform::ProductDataFolder() + "/keys";
}

bool StorePassword(platform::SettingsStore &store, const platform::ProtectedData &protection,
                   std::string_view key, std::string_view valueName, std::string_view password,
                   std::string *error)
{
    std::string withZero(password);
    withZero.push_back('\0');
    const auto blob = protection.Protect(withZero, kStoredPasswordDescription, error);
    if (!blob) {
        store.Delete(key, valueName);
        return false;
    }
    store.WriteBinary(key, valueName, *blob);
    return true;
}

std::string LoadPassword(const platform::SettingsStore &store,
                         const platform::ProtectedData &protection, std::string_view key,
                         std::string_view valueName)
{
    const auto value = store.Read(key, valueName);
    if (!value)
        return std::string();
    switch (value->type) {
    case platform::ValueType::Binary: {
        const auto text = protection.Unprotect(value->bytes, kStoredPasswordDescription);
        return text ? UpToZero(*text) : std::string();
    }
    case platform::ValueType::String:
        return ScrambleLegacyPassword(value->bytes);
    case platform::ValueType::DWord:
        break;
    }
    return std::string();
}

std::string ScrambleLegacyPassword(std::string_view text)
{
    // The C runtime's linear congruential generator, seeded with the fixed seed of older
    // versions; only the low byte of each value is used.
    uint32_t state = 58031746u;
    std::string out(text);
    for (char &byte : out) {
        state = state * 214013u + 2531011u;
        byte = static_cast<char>(static_cast<unsigned char>(byte) ^ ((state >> 16) & 0x7FFFu & 0xFFu));
    }
    return UpToZero(std::move(out));
}
