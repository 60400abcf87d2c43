#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The identity of a file as last read or written, to tell whether another process has
// changed it since. A last-write time alone is not enough: two saves within one clock tick
// leave the same time, and the other process's update would go unnoticed. The stamp keeps
// the file open, so that its inode number cannot be reused while it is remembered, and
// compares device, inode, size and the change and write times to the nanosecond. Files that
// are replaced by renaming (atomic replacement) get a new inode with every save.
class FileStamp {
 public:
  FileStamp() = default;
  ~FileStamp();
  FileStamp(FileStamp&& other) noexcept;
  FileStamp& operator=(FileStamp&& other) noexcept;
  FileStamp(const FileStamp&) = delete;
  FileStamp& operator=(const FileStamp&) = delete;

  // Remembers the file now at `path`; an empty stamp when there is none.
  void Record(const std::string& path);
  void Clear();
  bool IsSet() const { return fd_ >= 0; }
  // Whether `path` is still the very file remembered, unchanged.
  bool Matches(const std::string& path) const;

 private:
  int fd_ = -1;
  uint64_t device_ = 0, inode_ = 0;
  int64_t size_ = 0;
  int64_t writtenSeconds_ = 0, writtenNanoseconds_ = 0;
  int64_t changedSeconds_ = 0, changedNanoseconds_ = 0;
};

}  // namespace platform
