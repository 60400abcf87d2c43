#include "server_name.h"

#include <cstdio>

#include "platform/safe_join.h"

namespace tvn {

bool IsValidServerName(std::string_view name) {
  return platform::IsSafeComponent(name) && name.front() != '$';
}

std::string PrintableName(std::string_view name) {
  std::string text;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f || c == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      text += escaped;
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

std::string RefusedNameMessage(std::string_view name) {
  return "Refused a name that cannot be used as a local file name: \"" + PrintableName(name) +
         "\"";
}

}  // namespace tvn
