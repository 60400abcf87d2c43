#pragma once

#include <cstdint>
#include <string>

namespace plxmgui {

class GlobalProps;
class WindowProps;

// The settings as the engine takes them.

// The encoding list the engine tries, in order: the ANSI list or the Unicode one, as the switch
// between them says (the engine adds ",latin1" itself).
std::string CharsetList(const GlobalProps& props);
// Hands CharsetList to the engine.
void ApplyCharsetList(const GlobalProps& props);

// The option word of a comparison, from a window's own settings: any line end always, and
// ignoring white space or case and intraline marking as the window says.
std::uint32_t CoreFlags(const WindowProps& props);

// The folder comparison's filters: each one empty when its ignore switch is on.
struct FolderFilters {
  std::string suffixes;
  std::string folders;
};
FolderFilters FolderFiltersOf(const GlobalProps& props);

}  // namespace plxmgui
