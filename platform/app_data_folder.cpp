#include "app_data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace platform {

namespace {

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] == '/')
    return found->pw_dir;
  // Without any home the current folder is the only place left that the user can write.
  return ".";
}

}  // namespace

std::string AppDataFolder() {
  // Relative values are invalid by the XDG base directory rules and must be ignored.
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') return data;
  return HomeFolder() + "/.local/share";
}

std::string ProductDataFolder() { return AppDataFolder() + "/Orrick/TVN"; }

}  // namespace platform
