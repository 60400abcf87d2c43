#include "default_program.h"

#include "program_runner.h"

namespace platform {

bool OpenWithDefaultProgram(const std::string& path, std::string* error) {
  if (path.empty()) {
    if (error) *error = "cannot open a file without a name";
    return false;
  }
  // xdg-open reads a leading '-' as an option and "scheme:" as an address; "./" keeps a
  // relative path a path, while an absolute one is safe as it stands.
  const std::string argument = path.front() == '/' ? path : "./" + path;
  return StartDetached({"xdg-open", argument}, error);
}

}  // namespace platform
