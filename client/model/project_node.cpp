#include "project_node.h"

#include <algorithm>

#include "no_case.h"

namespace tvn {

ProjectNode::ProjectNode(const ProjectNode& other)
    : listingLoaded(other.listingLoaded),
      deploy(other.deploy),
      cloaked(other.cloaked),
      deployFolder(other.deployFolder),
      workingFolder(other.workingFolder),
      seen(other.seen) {
  files.reserve(other.files.size());
  for (const auto& entry : other.files) files.push_back(std::make_unique<FileEntry>(*entry));
}

ProjectNode& ProjectNode::operator=(const ProjectNode& other) {
  if (this != &other) *this = ProjectNode(other);
  return *this;
}

FileEntry* ProjectNode::FindFile(std::string_view name) const {
  for (const auto& entry : files)
    if (EqualsNoCase(entry->name, name)) return entry.get();
  return nullptr;
}

FileEntry* ProjectNode::AddFile(std::unique_ptr<FileEntry> entry) {
  files.push_back(std::move(entry));
  return files.back().get();
}

FileEntry* ProjectNode::FindOrAddFile(std::string_view name, bool* added) {
  FileEntry* entry = FindFile(name);
  if (added) *added = !entry;
  if (entry) return entry;
  auto created = std::make_unique<FileEntry>();
  created->name = std::string(name);
  return AddFile(std::move(created));
}

void ProjectNode::RemoveFile(const FileEntry* entry) {
  auto it = std::find_if(files.begin(), files.end(),
                         [entry](const auto& owned) { return owned.get() == entry; });
  if (it != files.end()) files.erase(it);
}

bool ProjectNode::PruneUnmarkedFiles() {
  bool removed = false;
  for (size_t i = files.size(); i-- > 0;) {
    if (!files[i]->seen) {
      files.erase(files.begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
    } else {
      files[i]->seen = false;
    }
  }
  return removed;
}

void ProjectNode::ForgetLocalVersions() {
  for (auto& entry : files) {
    entry->localVersion = -1;
    entry->localTime.reset();
  }
}

int GetFileCheckoutState(const ProjectNode* node, std::string_view name, std::string_view userName,
                         std::string_view projectPath) {
  return GetCheckoutState(node ? node->FindFile(name) : nullptr, userName, projectPath);
}

}  // namespace tvn
