#include "folder_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "system_failure.h"

namespace platform {

namespace {

// Keeps the first failure of a walk that goes on after failures.
struct FirstFailure {
  std::string* error;
  bool failed = false;
  void Note(const std::string& what, const std::string& path, int code) {
    if (!failed) SystemFailure(error, what, path, code);
    failed = true;
  }
};

std::vector<std::string> EntryNames(DIR* folder) {
  std::vector<std::string> names;
  // Collected before anything is removed: removing entries while readdir walks the same
  // folder may skip some.
  while (dirent* entry = readdir(folder)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.push_back(entry->d_name);
  }
  return names;
}

void RemoveTree(int parentFd, const std::string& name, const std::string& path,
                FirstFailure& failure);

// Removes every entry of the folder open as `fd`; takes over `fd`.
void EmptyFolder(int fd, const std::string& path, FirstFailure& failure) {
  struct stat own {};
  // Without the owner's write and search bits the entries of the folder cannot be unlinked.
  if (fstat(fd, &own) == 0 && (own.st_mode & S_IRWXU) != S_IRWXU) fchmod(fd, own.st_mode | S_IRWXU);
  DIR* folder = fdopendir(fd);
  if (!folder) {
    failure.Note("cannot read", path, errno);
    close(fd);
    return;
  }
  for (const std::string& entry : EntryNames(folder)) RemoveTree(dirfd(folder), entry, path + "/" + entry, failure);
  closedir(folder);
}

void RemoveTree(int parentFd, const std::string& name, const std::string& path,
                FirstFailure& failure) {
  struct stat entry {};
  // AT_SYMLINK_NOFOLLOW: a link is looked at as a link, never as what it points to.
  if (fstatat(parentFd, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
    failure.Note("cannot examine", path, errno);
    return;
  }
  if (!S_ISDIR(entry.st_mode)) {
    if (unlinkat(parentFd, name.c_str(), 0) != 0) failure.Note("cannot remove", path, errno);
    return;
  }
  // O_NOFOLLOW: should the folder have been swapped for a link since fstatat, this fails
  // instead of walking into the link's target.
  int fd = openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    failure.Note("cannot open", path, errno);
    return;
  }
  EmptyFolder(fd, path, failure);
  if (unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) != 0) failure.Note("cannot remove", path, errno);
}

}  // namespace

bool RemoveFolderTreeAt(int parentFd, const std::string& name, const std::string& shownPath,
                        std::string* error) {
  FirstFailure failure{error};
  RemoveTree(parentFd, name, shownPath, failure);
  return !failure.failed;
}

}  // namespace platform
