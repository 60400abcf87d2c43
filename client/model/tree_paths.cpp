#include "tree_paths.h"

#include "local_files.h"
#include "local_time.h"
#include "no_case.h"
#include "platform/safe_join.h"

namespace tvn {

std::string GetTreeItemPath(const ProjectTreeItem* item) {
  if (!item) return {};
  if (!item->Parent()) return item->Text();
  return JoinServerPath(GetTreeItemPath(item->Parent()), item->Text());
}

std::string JoinServerPath(std::string_view projectPath, std::string_view name) {
  std::string path(projectPath);
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

ProjectTreeItem* FindTreeItemByPath(const ProjectTree& tree, std::string_view path) {
  ProjectTreeItem* item = tree.Root();
  if (!item || path.substr(0, item->Text().size()) != item->Text()) return nullptr;
  std::string_view rest = path.substr(item->Text().size());
  while (item && !rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view name = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    // "$/a/" names $/a; empty levels in between name nothing.
    if (name.empty()) return rest.empty() ? item : nullptr;
    item = FindChildItem(item, name);
  }
  return item;
}

ProjectNode* FindProjectNode(const ProjectTree& tree, std::string_view path) {
  ProjectTreeItem* item = FindTreeItemByPath(tree, path);
  return item ? &item->Node() : nullptr;
}

std::string GetWorkingFolder(const ProjectTreeItem* item) {
  if (!item) return {};
  if (!item->Node().workingFolder.empty()) return item->Node().workingFolder;
  std::string inherited = GetWorkingFolder(item->Parent());
  if (inherited.empty()) return {};
  // Project names are checked when they arrive, so a join cannot fail here; an item that was
  // built some other way gets no working folder rather than a path outside the parent's.
  auto joined = platform::SafeJoin(inherited, item->Text());
  return joined ? *joined : std::string();
}

std::string GetWorkingFolderOfPath(const ProjectTree& tree, std::string_view path) {
  ProjectTreeItem* item = FindTreeItemByPath(tree, path);
  return item ? GetWorkingFolder(item) : std::string();
}

void CollectFilesByStatus(const ProjectTreeItem* item, bool recursive, std::string_view userName,
                          std::string_view wantedStatus, std::vector<StatusMatch>& results) {
  if (!item) return;
  std::string folder = GetWorkingFolder(item);
  std::string projectPath = GetTreeItemPath(item);
  for (const auto& entry : item->Node().files) {
    if (EqualsNoCase(GetStatusText(*entry, folder, userName, projectPath), wantedStatus))
      results.push_back({JoinServerPath(projectPath, entry->name), std::string(userName),
                         std::string(wantedStatus)});
  }
  if (!recursive) return;
  for (const auto& child : item->Children())
    CollectFilesByStatus(child.get(), true, userName, wantedStatus, results);
}

LocalFileState GetLocalFileState(const ProjectNode* node, std::string_view name,
                                 const std::string& folder) {
  const FileEntry* entry = node ? node->FindFile(name) : nullptr;
  if (!entry) return kLocalUnknown;
  auto path = platform::SafeJoin(folder, name);
  TimeValue time = path ? GetFileModTime(*path) : TimeValue();
  if (!time) return kLocalUnknown;
  if (!SameStoredTime(entry->localTime, time)) return kLocalChanged;
  return entry->localVersion == entry->serverVersion ? kLocalCurrent : kLocalOutdated;
}

LocalFileState GetLocalFileStateOfPath(const ProjectNode* node, const std::string& fullPath) {
  auto [folder, name] = SplitPath(fullPath, '/');
  return GetLocalFileState(node, name, folder);
}

}  // namespace tvn
