#pragma once

#include <cerrno>
#include <string>

namespace platform {

// Puts what failed, on which path and the system's reason for `code` into `error` (when given)
// and returns false, so that a failing step can end with `return SystemFailure(...)`.
bool SystemFailure(std::string* error, const std::string& what, const std::string& path,
                   int code = errno);

}  // namespace platform
