#include "system_failure.h"

#include <cstring>

namespace platform {

bool SystemFailure(std::string* error, const std::string& what, const std::string& path, int code) {
  if (error) *error = what + " " + path + ": " + std::strerror(code);
  return false;
}

}  // namespace platform
