#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whether a name received from outside (a server, a state file) can be used as exactly one
// path component: not empty, not "." or "..", and free of '/', '\', NUL and control characters.
// A backslash is refused as well because the peers of this system treat it as a separator.
bool IsSafeComponent(std::string_view name);

// base + "/" + name when name is a safe component (no second slash when base ends with one);
// nothing otherwise. The result therefore always names an entry directly inside base.
std::optional<std::string> SafeJoin(std::string_view base, std::string_view name);

}  // namespace platform
