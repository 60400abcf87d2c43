#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "file_entry.h"

namespace tvn {

// One project of the tree and the files it holds.
class ProjectNode {
 public:
  ProjectNode() = default;
  ProjectNode(const ProjectNode& other);
  ProjectNode& operator=(const ProjectNode& other);
  ProjectNode(ProjectNode&&) = default;
  ProjectNode& operator=(ProjectNode&&) = default;

  bool listingLoaded = false;
  bool deploy = false;
  bool cloaked = false;
  std::string deployFolder;
  std::string workingFolder;  // empty: inherited from the parent
  std::vector<std::unique_ptr<FileEntry>> files;
  bool seen = false;

  // First entry whose name equals `name` without regard to case.
  FileEntry* FindFile(std::string_view name) const;
  FileEntry* AddFile(std::unique_ptr<FileEntry> entry);
  // FindFile, or a new entry of this name at the end of the list (`added` tells which).
  FileEntry* FindOrAddFile(std::string_view name, bool* added = nullptr);
  void RemoveFile(const FileEntry* entry);
  // Deletes every entry whose seen mark is clear and clears the mark of the rest.
  bool PruneUnmarkedFiles();
  // For a changed working folder: nothing fetched is known about the new one.
  void ForgetLocalVersions();
};

// GetCheckoutState of the file of this name in `node`; 0 when either is missing.
int GetFileCheckoutState(const ProjectNode* node, std::string_view name, std::string_view userName,
                         std::string_view projectPath);

}  // namespace tvn
