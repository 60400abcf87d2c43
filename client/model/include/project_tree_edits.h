#pragma once

#include <string>
#include <string_view>

#include "project_tree.h"

namespace tvn {

// Edits of the project tree that replies and commands make outside a whole-tree load. The
// graphical client and the plug-in share them, so both treat a reply naming an unknown project
// and a changed working folder the same way.

// A server path written with a doubled slash after the root ("$//a") as the server sometimes
// sends it, rewritten to "$/a"; other paths unchanged.
std::string NormalizeProjectPath(std::string_view path);

// The item of a server path, creating every missing level below the nearest existing one (each
// new item sorted among its siblings). Null when the path has no "/", the tree has no root, or
// a level is a name that cannot be a project (it would become part of a local path).
ProjectTreeItem* EnsurePathItems(ProjectTree& tree, std::string_view path);

// The local folder of a project the tree does not have: the nearest known ancestor's working
// folder followed by the names in between. Empty when no ancestor has an absolute working
// folder or a name is not safe to join.
std::string GetFolderOfUnknownProject(const ProjectTree& tree, std::string_view path);

// Sets the item's own working folder. When it had one and the folder changes, what was fetched
// is forgotten in the item and in every descendant that inherits its folder (a descendant with
// a folder of its own keeps its versions, and so does its subtree). False without an item.
bool SetProjectWorkingFolder(ProjectTreeItem* item, const std::string& folder);

// Whether `replyProject` is `requestProject` or a project below it, cut at a "/" (compared
// without regard to case, as server paths are): a reply must not write into a sibling whose
// name merely starts with the requested one.
bool IsProjectWithin(std::string_view replyProject, std::string_view requestProject);

// A working folder that a path may be built from: absolute.
inline bool IsUsableWorkingFolder(std::string_view folder) {
  return !folder.empty() && folder.front() == '/';
}

}  // namespace tvn
