#include "scc_file_types.h"

#include <array>

#include "no_case.h"

namespace scc {

namespace {

// The table as the provider has always kept it; ".hwproj" appears twice, which does no harm.
constexpr std::array<std::string_view, 33> kBoundExtensions = {
    ".sln",    ".vbproj",   ".vbp",      ".csproj",    ".vcproj",  ".dsp",     ".mdp",
    ".mak",    ".vfpproj",  ".vdp",      ".vdproj",    ".dbp",     ".vsmproj", ".vsmacros",
    ".hwproj", ".etp",      ".etpproxy", ".actproj",   ".atp",     ".dmp",     ".mdmp",
    ".dsw",    ".hwproj",   ".csdproj",  ".dpb",       ".vjp",     ".exe",     ".kdmp",
    ".vddproj", ".vbsnippet", ".vbdproj", ".webproj",  ".vjsproj"};

}  // namespace

bool IsSccBoundFileName(std::string_view fileName) {
  const size_t dot = fileName.rfind('.');
  const std::string_view extension = dot == std::string_view::npos ? fileName : fileName.substr(dot);
  for (std::string_view known : kBoundExtensions)
    if (tvn::EqualsNoCase(extension, known)) return true;
  return false;
}

}  // namespace scc
