#include "safe_join.h"

namespace platform {

bool IsSafeComponent(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  return true;
}

std::optional<std::string> SafeJoin(std::string_view base, std::string_view name) {
  if (base.empty() || !IsSafeComponent(name)) return std::nullopt;
  std::string joined(base);
  if (joined.back() != '/') joined += '/';
  joined += name;
  return joined;
}

}  // namespace platform
