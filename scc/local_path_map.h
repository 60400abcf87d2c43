#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace scc {

// The server project of a local folder, found from the context's local project path and its
// server project. Local paths compare exactly: the file system is case-sensitive, and two
// folders that differ only in letter case are two folders.
struct MappedProject {
  std::string project;
  // The folder lies in or below the local root itself; cleared when the mapping had to go up.
  bool belowRoot = true;
};

// The root itself maps to the project; a folder below it to the project followed by the rest of
// the folder; otherwise both lose their last component and the mapping is tried again. Nothing
// when either runs out of separators.
std::optional<MappedProject> MapLocalPath(std::string_view localRoot, std::string_view projectRoot,
                                          std::string_view localFolder);

// The reverse: the local folder of a server project (compared without regard to case, as server
// paths are). Nothing when no common base is left.
std::optional<std::string> MapProjectToLocalFolder(std::string_view baseProject,
                                                   std::string_view baseFolder,
                                                   std::string_view project);

}  // namespace scc
