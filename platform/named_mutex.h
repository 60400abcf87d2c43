#pragma once

#include <string>

namespace platform {

// A mutex shared by every process of the user, standing in for a named system mutex such as
// "TvnMutex": an exclusive flock on a lock file. The kernel drops the lock the moment the
// holding process ends, however it ends, so a crashed client never blocks the others.
// Within one process the lock nests like a recursive mutex: the thread that holds it may take it
// again, and other threads of the process wait as other processes do. A level is released
// on the thread that took it.
class NamedMutex {
 public:
  // The lock file is ProductDataFolder() + "/" + name + ".lock".
  explicit NamedMutex(const std::string& name);
  // A lock file of the caller's choice (its folder is created when missing).
  static NamedMutex AtPath(const std::string& lockFile);

  // Releases whatever this object still holds.
  ~NamedMutex();
  NamedMutex(NamedMutex&& other) noexcept;
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;
  NamedMutex& operator=(NamedMutex&&) = delete;

  // Waits without time limit. False only when the lock file cannot be created or locked.
  bool Lock(std::string* error = nullptr);
  // Takes the lock only when that needs no wait: false at once when another process or another
  // thread of this process holds it (error says it is held), or when the lock file cannot be
  // created or locked. The thread that holds it takes one more level, as with Lock().
  bool TryLock(std::string* error = nullptr);
  // Releases one level taken through this object; nothing when it holds none.
  void Unlock();

  const std::string& LockFile() const { return lockFile_; }
  int HeldLevels() const { return held_; }

 private:
  struct PathTag {};
  NamedMutex(PathTag, std::string lockFile);

  std::string lockFile_;
  int held_ = 0;
};

}  // namespace platform
