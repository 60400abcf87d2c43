#pragma once

#include <string>

namespace platform {

// The user's application data folder: $XDG_DATA_HOME when it is an absolute path, otherwise
// $HOME/.local/share (the home folder from the password database when HOME is unset).
// Never empty; not created here.
std::string AppDataFolder();

// AppDataFolder() + "/Orrick/TVN": the folder of the suite's shared state and of its lock files.
std::string ProductDataFolder();

}  // namespace platform
