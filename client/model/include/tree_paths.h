#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "project_tree.h"

namespace tvn {

// Server paths: the root "$/" followed by the item names joined by "/" ($/a/b).
std::string GetTreeItemPath(const ProjectTreeItem* item);
// A project's path joined with a file name: "$/a" + "f" is "$/a/f", "$/" + "f" is "$/f".
std::string JoinServerPath(std::string_view projectPath, std::string_view name);
// The item of a server path: the root compares exactly, every level below it without regard
// to case; null when a level is missing.
ProjectTreeItem* FindTreeItemByPath(const ProjectTree& tree, std::string_view path);
ProjectNode* FindProjectNode(const ProjectTree& tree, std::string_view path);

// The item's working folder, or the nearest ancestor's followed by the names of the projects
// in between, joined with "/"; empty when no ancestor has one or the item is null.
std::string GetWorkingFolder(const ProjectTreeItem* item);
std::string GetWorkingFolderOfPath(const ProjectTree& tree, std::string_view path);

// One file found by the status search.
struct StatusMatch {
  std::string path;  // server path of the file
  std::string user;
  std::string status;
};

// Appends every file of the item's project (and with `recursive` of its subprojects) whose
// status word equals `wantedStatus` without regard to case.
void CollectFilesByStatus(const ProjectTreeItem* item, bool recursive, std::string_view userName,
                          std::string_view wantedStatus, std::vector<StatusMatch>& results);

// The state of a working copy against what was recorded when it was fetched.
enum LocalFileState {
  kLocalCurrent = 0,    // recorded time and server version both match
  kLocalUnknown = 1,    // no record of the file, or no working copy
  kLocalChanged = 2,    // changed since it was fetched
  kLocalOutdated = 3,   // unchanged but older than the server's version
};
LocalFileState GetLocalFileState(const ProjectNode* node, std::string_view name,
                                 const std::string& folder);
// The same for a full local path, split at its last "/".
LocalFileState GetLocalFileStateOfPath(const ProjectNode* node, const std::string& fullPath);

}  // namespace tvn
