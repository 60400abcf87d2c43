#include "private_temp_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <vector>

#include "folder_tree.h"
#include "system_failure.h"

namespace platform {

namespace {

struct RecordedFolder {
  std::string root;  // resolved temporary root at creation
  std::string name;  // the folder's one component inside root
  dev_t device;      // identity of the folder mkdtemp made, so that a folder moved in under
  ino_t inode;       // its name after it was moved away is not taken for it
  pid_t creator;
  std::string Path() const { return root + "/" + name; }
};

struct Registry {
  std::mutex guard;
  std::vector<RecordedFolder> folders;
};

Registry& TheRegistry() {
  // Never destroyed: a worker thread may still remove its folder while the process exits.
  static Registry* registry = new Registry;
  return *registry;
}

void RemoveAtExit() {
  // Nobody is left to tell at exit; what could not be removed stays in the temporary root.
  RemoveAllPrivateTempFolders();
}

std::optional<std::string> Resolved(const std::string& path) {
  char resolved[PATH_MAX];
  if (!realpath(path.c_str(), resolved)) return std::nullopt;
  return std::string(resolved);
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Takes the record of `path` out of the registry, so that no other thread removes it as well.
std::optional<RecordedFolder> Claim(const std::string& path) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> hold(registry.guard);
  for (auto it = registry.folders.begin(); it != registry.folders.end(); ++it) {
    if (it->creator == getpid() && it->Path() == path) {
      RecordedFolder claimed = *it;
      registry.folders.erase(it);
      return claimed;
    }
  }
  return std::nullopt;
}

void Record(RecordedFolder folder) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> hold(registry.guard);
  registry.folders.push_back(std::move(folder));
}

bool Refuse(std::string* error, const std::string& path, const char* reason) {
  if (error) *error = "refusing to remove " + path + ": " + reason;
  return false;
}

// Removes a claimed folder. When part of its tree stays, it is recorded again for the next
// attempt (at the latest at exit); when it is no longer there, its record goes with it.
bool RemoveRecorded(const RecordedFolder& folder, std::string* error) {
  const std::string path = folder.Path();
  int root = open(folder.root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root < 0) return SystemFailure(error, "cannot open the temporary root of", path);
  struct stat entry {};
  // AT_SYMLINK_NOFOLLOW and the identity check: only the very folder mkdtemp made goes, never
  // a link or another folder that took its name.
  if (fstatat(root, folder.name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISDIR(entry.st_mode) || entry.st_dev != folder.device || entry.st_ino != folder.inode) {
    close(root);
    return Refuse(error, path, "it is not the folder that was created there");
  }
  bool removed = RemoveFolderTreeAt(root, folder.name, path, error);
  close(root);
  if (!removed) Record(folder);
  return removed;
}

}  // namespace

std::string TempRoot() {
  const char* tmpdir = std::getenv("TMPDIR");
  if (tmpdir && tmpdir[0] == '/') return tmpdir;
  return "/tmp";
}

bool CreatePrivateTempFolder(const std::string& prefix, std::string* folder, std::string* error) {
  if (prefix.find('/') != std::string::npos) {
    errno = EINVAL;
    return SystemFailure(error, "not a folder name prefix:", prefix);
  }
  // The folder is recorded under the resolved root, so the check before removal compares
  // resolved paths with resolved paths.
  std::optional<std::string> root = Resolved(TempRoot());
  if (!root) return SystemFailure(error, "cannot resolve the temporary folder", TempRoot());
  std::string pattern = *root + "/" + prefix + "XXXXXX";
  // mkdtemp creates the folder with mode 0700 and never reuses an existing entry.
  if (!mkdtemp(pattern.data())) return SystemFailure(error, "cannot create a folder like", pattern);
  struct stat made {};
  if (lstat(pattern.c_str(), &made) != 0) {
    int code = errno;
    rmdir(pattern.c_str());
    return SystemFailure(error, "cannot examine", pattern, code);
  }
  static std::once_flag atExit;
  std::call_once(atExit, [] { std::atexit(RemoveAtExit); });
  Record({*root, pattern.substr(root->size() + 1), made.st_dev, made.st_ino, getpid()});
  *folder = pattern;
  return true;
}

bool RemovePrivateTempFolder(const std::string& folder, std::string* error) {
  const std::string given = WithoutTrailingSlashes(folder);
  struct stat entry {};
  // A link is refused even when it points at a folder of ours: removal never goes through one.
  if (lstat(given.c_str(), &entry) != 0) return SystemFailure(error, "cannot remove", given);
  std::optional<std::string> resolved = Resolved(given);
  std::optional<RecordedFolder> recorded;
  if (S_ISDIR(entry.st_mode) && resolved) recorded = Claim(*resolved);
  if (!recorded) return Refuse(error, given, "not a private temporary folder of this process");
  return RemoveRecorded(*recorded, error);
}

bool RemoveAllPrivateTempFolders(std::string* error) {
  std::vector<RecordedFolder> mine;
  {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> hold(registry.guard);
    std::vector<RecordedFolder> others;
    for (RecordedFolder& folder : registry.folders)
      (folder.creator == getpid() ? mine : others).push_back(std::move(folder));
    registry.folders = std::move(others);
  }
  bool all = true;
  for (const RecordedFolder& folder : mine) {
    std::string failure;
    if (!RemoveRecorded(folder, &failure) && all) {
      all = false;
      if (error) *error = failure;
    }
  }
  return all;
}

}  // namespace platform
