#include "project_tree_edits.h"

#include "no_case.h"
#include "platform/safe_join.h"
#include "server_name.h"
#include "tree_paths.h"

namespace tvn {

namespace {

constexpr std::string_view kRoot = "$/";

// The parent path and the last name of a server path; false without a "/".
bool SplitServerPath(std::string_view path, std::string& parent, std::string& name) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return false;
  parent = std::string(path.substr(0, slash));
  if (parent == "$") parent = std::string(kRoot);
  name = std::string(path.substr(slash + 1));
  return true;
}

void ForgetInheritingDescendants(ProjectTreeItem& item) {
  for (const auto& child : item.Children()) {
    if (!child->Node().workingFolder.empty()) continue;
    child->Node().ForgetLocalVersions();
    ForgetInheritingDescendants(*child);
  }
}

}  // namespace

std::string NormalizeProjectPath(std::string_view path) {
  if (path.substr(0, 3) == "$//") return std::string(kRoot) + std::string(path.substr(3));
  return std::string(path);
}

ProjectTreeItem* EnsurePathItems(ProjectTree& tree, std::string_view path) {
  if (ProjectTreeItem* item = FindTreeItemByPath(tree, path)) return item;
  std::string parentPath, name;
  if (!SplitServerPath(path, parentPath, name) || !IsValidServerName(name)) return nullptr;
  // "$/" itself splits into "$" and "": the root is never created here.
  if (parentPath == path) return nullptr;
  ProjectTreeItem* parent = EnsurePathItems(tree, parentPath);
  if (!parent) return nullptr;
  ProjectTreeItem* added = parent->AddChild(name);
  parent->SortChildren();
  return added;
}

std::string GetFolderOfUnknownProject(const ProjectTree& tree, std::string_view path) {
  std::string parentPath, name;
  if (!SplitServerPath(path, parentPath, name) || parentPath == path) return {};
  std::string folder;
  if (const ProjectTreeItem* parent = FindTreeItemByPath(tree, parentPath))
    folder = GetWorkingFolder(parent);
  else
    folder = GetFolderOfUnknownProject(tree, parentPath);
  if (!IsUsableWorkingFolder(folder)) return {};
  auto joined = platform::SafeJoin(folder, name);
  return joined ? *joined : std::string();
}

bool SetProjectWorkingFolder(ProjectTreeItem* item, const std::string& folder) {
  if (!item) return false;
  ProjectNode& node = item->Node();
  // Local paths compare exactly: on this file system /Work and /work are two folders.
  if (node.workingFolder == folder) return true;
  if (!node.workingFolder.empty()) {
    node.ForgetLocalVersions();
    ForgetInheritingDescendants(*item);
  }
  node.workingFolder = folder;
  return true;
}

bool IsProjectWithin(std::string_view replyProject, std::string_view requestProject) {
  if (replyProject.size() < requestProject.size() ||
      !EqualsNoCase(replyProject.substr(0, requestProject.size()), requestProject))
    return false;
  if (replyProject.size() == requestProject.size()) return true;
  // Below the root every path continues right after "$/"; below any other project after a "/".
  return requestProject.back() == '/' || replyProject[requestProject.size()] == '/';
}

}  // namespace tvn
