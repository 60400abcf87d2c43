#pragma once

#include <string>

namespace platform {

// Opens a file or folder with the desktop's default program for it (xdg-open) and returns
// without waiting. The path reaches xdg-open as one argument and is never taken for an option
// or a web address: a relative path is given as "./" + path. False when xdg-open cannot be
// started, for instance because it is not installed; whether the desktop then finds a program
// for the file is not known here.
bool OpenWithDefaultProgram(const std::string& path, std::string* error = nullptr);

}  // namespace platform
