// Passwords are kept only as libsodium password hashes (Argon2id with its own salt).
#pragma once

#include <string>

namespace tvnserver {

std::string HashPassword(const std::string& password);
bool VerifyPassword(const std::string& hash, const std::string& password);
// A random password of printable characters, for a demo database without a given one.
std::string RandomPassword();

}  // namespace tvnserver
