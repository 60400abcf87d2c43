#pragma once

#include <string>
#include <string_view>

namespace tvn {

// Whether a project or file name from outside (a reply body, a header, a state file) may name
// something below the root: exactly one safe path component, and no leading '$' either,
// because "$$" and "$$$" before a name are the cloak and deploy marks of the state files and
// "$/" is the root. Anything else is refused before a local path is built from it.
bool IsValidServerName(std::string_view name);

// The name made printable for a log line: control characters and '\' as \xHH.
std::string PrintableName(std::string_view name);

// The line logged when a name is refused.
std::string RefusedNameMessage(std::string_view name);

}  // namespace tvn
