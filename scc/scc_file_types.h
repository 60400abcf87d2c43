#pragma once

#include <string_view>

namespace scc {

// Whether the environment keeps a binding for a file of this name: its extension (from the last
// "." to the end, the whole name without one) is one of the project and solution types,
// compared without regard to case.
bool IsSccBoundFileName(std::string_view fileName);

}  // namespace scc
