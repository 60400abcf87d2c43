#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <atomic>
#include <cstdio>
#include <random>

#include "system_failure.h"

namespace platform {

std::string FolderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

namespace {

// Creates a fresh file next to `path` with mode 0666, which the kernel cuts by the umask
// (mkstemp would give 0600, and reading the umask means setting it, which races with threads).
int CreateTemporaryBeside(const std::string& path, std::string& name) {
  static std::atomic<unsigned> counter{0};
  // Seeded once: opening the random device for every file is a cost per file of a large get,
  // and the counter with O_EXCL below already keeps the names apart.
  static const unsigned seed = static_cast<unsigned>(std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned salt = counter.fetch_add(1) ^ seed;
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, ".tmp.%ld.%08x", static_cast<long>(getpid()), salt);
    name = path + suffix;
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

bool AtomicFileWriter::Open(const std::string& path, std::string* error) {
  Discard();
  if (path.empty() || path.back() == '/') {
    errno = EINVAL;
    return SystemFailure(error, "cannot write", path);
  }
  std::string name;
  int fd = CreateTemporaryBeside(path, name);
  if (fd < 0) return SystemFailure(error, "cannot create a temporary file for", path);
  struct stat old {};
  if (stat(path.c_str(), &old) == 0 && fchmod(fd, old.st_mode & 07777) != 0) {
    int saved = errno;
    close(fd);
    unlink(name.c_str());
    errno = saved;
    return SystemFailure(error, "cannot set the mode of a temporary file for", path);
  }
  fd_ = fd;
  path_ = path;
  temporary_ = name;
  return true;
}

bool AtomicFileWriter::Write(std::string_view bytes, std::string* error) {
  if (fd_ < 0) {
    errno = EBADF;
    return SystemFailure(error, "cannot write", path_);
  }
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return SystemFailure(error, "cannot write", path_);
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool AtomicFileWriter::Flush(std::string* error) {
  if (fd_ < 0) {
    errno = EBADF;
    return SystemFailure(error, "cannot write", path_);
  }
  if (fsync(fd_) != 0) return SystemFailure(error, "cannot flush", path_);
  return true;
}

bool AtomicFileWriter::Commit(std::string* error) {
  // Without the fsync a crash after the rename can leave an empty file under the old name.
  if (!Flush(error) || !CommitUnflushed(error)) return false;
  int folder = open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    // The new content is in place already; a folder that cannot be flushed costs durability
    // only, so this is not reported as a failure.
    fsync(folder);
    close(folder);
  }
  return true;
}

bool AtomicFileWriter::CommitUnflushed(std::string* error) {
  return Close(error) && RenameClosed(error);
}

bool AtomicFileWriter::Close(std::string* error) {
  if (fd_ < 0) {
    errno = EBADF;
    return SystemFailure(error, "cannot write", path_);
  }
  int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) {
    // What the kernel could not write may be missing from the temporary file: never placed.
    int saved = errno;
    Discard();
    errno = saved;
    return SystemFailure(error, "cannot write", path_);
  }
  return true;
}

bool AtomicFileWriter::RenameClosed(std::string* error) {
  if (fd_ >= 0 || temporary_.empty()) {
    errno = EBADF;
    return SystemFailure(error, "cannot replace", path_);
  }
  if (rename(temporary_.c_str(), path_.c_str()) != 0) {
    int saved = errno;
    Discard();
    errno = saved;
    return SystemFailure(error, "cannot replace", path_);
  }
  temporary_.clear();
  return true;
}

void AtomicFileWriter::Discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  AtomicFileWriter writer;
  return writer.Open(path, error) && writer.Write(bytes, error) && writer.Commit(error);
}

}  // namespace platform
