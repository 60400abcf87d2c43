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

// The bytes that an older version stored as the string value `text` (UTF-8, as the store hands
// strings over). Those versions wrote the scrambled bytes as a string in a single-byte code page,
// so every character of such a value stands for one byte, and a scrambled byte from 0x80 up
// arrives as a two-byte character here; taking the UTF-8 bytes would unscramble those two bytes
// instead of the one. A text with a character beyond one byte was not written that way and is
// kept as it is.
std::string LegacyStringBytes(const std::string &text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            bytes.push_back(static_cast<char>(lead));
            continue;
        }
        // U+0080 to U+00FF are the two-byte sequences C2 80 to C3 BF.
        const bool oneByteCharacter = (lead == 0xC2 || lead == 0xC3) && i + 1 < text.size()
                                      && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
        if (!oneByteCharacter)
            return text;
        bytes.push_back(static_cast<char>(((lead & 0x1F) << 6) | (text[++i] & 0x3F)));
    }
    return bytes;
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
        return ScrambleLegacyPassword(LegacyStringBytes(value->bytes));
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
