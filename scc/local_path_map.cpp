#include "local_path_map.h"

#include "no_case.h"
#include "platform/safe_join.h"
#include "tree_paths.h"

namespace scc {

namespace {

// Drops the last component at the last "/"; false when there is none.
bool GoUp(std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return false;
  path.erase(slash);
  return true;
}

// The project names below the base come from the server: each must be one safe component, so
// that no reply can place a file outside the working folder.
std::optional<std::string> JoinServerNames(std::string folder, std::string_view names) {
  while (!names.empty()) {
    const size_t slash = names.find('/');
    auto joined = platform::SafeJoin(folder, names.substr(0, slash));
    if (!joined) return std::nullopt;
    folder = std::move(*joined);
    names = slash == std::string_view::npos ? std::string_view() : names.substr(slash + 1);
  }
  return folder;
}

}  // namespace

std::optional<MappedProject> MapLocalPath(std::string_view localRoot, std::string_view projectRoot,
                                          std::string_view localFolder) {
  std::string root(localRoot);
  std::string project(projectRoot);
  MappedProject mapped;
  for (;;) {
    if (localFolder == root) {
      mapped.project = project;
      return mapped;
    }
    if (localFolder.size() > root.size() && localFolder.substr(0, root.size()) == root &&
        localFolder[root.size()] == '/') {
      mapped.project = tvn::JoinServerPath(project, localFolder.substr(root.size() + 1));
      return mapped;
    }
    if (!GoUp(root) || !GoUp(project)) return std::nullopt;
    mapped.belowRoot = false;
  }
}

std::optional<std::string> MapProjectToLocalFolder(std::string_view baseProject,
                                                   std::string_view baseFolder,
                                                   std::string_view project) {
  std::string base(baseProject);
  std::string folder(baseFolder);
  for (;;) {
    if (tvn::EqualsNoCase(project, base)) return folder;
    if (!base.empty() && project.size() > base.size() &&
        tvn::EqualsNoCase(project.substr(0, base.size()), base) &&
        (project[base.size()] == '/' || base.back() == '/')) {
      std::string_view rest = project.substr(base.size());
      if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
      return JoinServerNames(folder, rest);
    }
    if (!GoUp(base) || !GoUp(folder)) return std::nullopt;
  }
}

}  // namespace scc
