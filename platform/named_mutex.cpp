#include "named_mutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "app_data_folder.h"
#include "system_failure.h"

namespace platform {

namespace {

// One record per lock file and process. flock belongs to an open file description, so a
// second open of the same file in this process would block on its own lock: the descriptor
// is opened once, by the outermost level, and shared by every thread and every NamedMutex.
struct ProcessLock {
  std::recursive_mutex threads;
  int depth = 0;
  int fd = -1;
};

ProcessLock& ProcessLockFor(const std::string& lockFile) {
  static std::mutex guard;
  static std::map<std::string, std::unique_ptr<ProcessLock>> locks;
  std::lock_guard<std::mutex> hold(guard);
  auto& slot = locks[lockFile];
  if (!slot) slot = std::make_unique<ProcessLock>();
  return *slot;
}

// `operation` is LOCK_EX to wait for the lock, LOCK_EX | LOCK_NB to give up when it is held.
bool AcquireFileLock(ProcessLock& lock, const std::string& lockFile, int operation,
                     std::string* error) {
  std::filesystem::path folder = std::filesystem::path(lockFile).parent_path();
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) return SystemFailure(error, "cannot create the folder of", lockFile, ec.value());
  int fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return SystemFailure(error, "cannot open", lockFile, errno);
  while (flock(fd, operation) != 0) {
    if (errno == EINTR) continue;
    int code = errno;
    close(fd);
    return SystemFailure(error, "cannot lock", lockFile, code);
  }
  lock.fd = fd;
  return true;
}

// Called with `lock.threads` taken: the outermost level takes the file lock as well. Counts the
// new level in `held`, or gives `lock.threads` back when the file lock fails.
bool EnterLevel(ProcessLock& lock, const std::string& lockFile, int operation, int& held,
                std::string* error) {
  if (lock.depth == 0 && !AcquireFileLock(lock, lockFile, operation, error)) {
    lock.threads.unlock();
    return false;
  }
  ++lock.depth;
  ++held;
  return true;
}

}  // namespace

NamedMutex::NamedMutex(const std::string& name)
    : lockFile_(ProductDataFolder() + "/" + name + ".lock") {}

NamedMutex::NamedMutex(PathTag, std::string lockFile) : lockFile_(std::move(lockFile)) {}

NamedMutex NamedMutex::AtPath(const std::string& lockFile) { return NamedMutex(PathTag{}, lockFile); }

NamedMutex::NamedMutex(NamedMutex&& other) noexcept
    : lockFile_(std::move(other.lockFile_)), held_(other.held_) {
  other.held_ = 0;
}

NamedMutex::~NamedMutex() {
  while (held_ > 0) Unlock();
}

bool NamedMutex::Lock(std::string* error) {
  ProcessLock& lock = ProcessLockFor(lockFile_);
  lock.threads.lock();
  return EnterLevel(lock, lockFile_, LOCK_EX, held_, error);
}

bool NamedMutex::TryLock(std::string* error) {
  ProcessLock& lock = ProcessLockFor(lockFile_);
  if (!lock.threads.try_lock()) return SystemFailure(error, "cannot lock", lockFile_, EWOULDBLOCK);
  return EnterLevel(lock, lockFile_, LOCK_EX | LOCK_NB, held_, error);
}

void NamedMutex::Unlock() {
  if (held_ == 0) return;
  ProcessLock& lock = ProcessLockFor(lockFile_);
  --held_;
  if (--lock.depth == 0) {
    close(lock.fd);  // closing the only descriptor releases the flock
    lock.fd = -1;
  }
  lock.threads.unlock();
}

}  // namespace platform
