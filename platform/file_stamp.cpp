#include "file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace platform {

FileStamp::~FileStamp() { Clear(); }

FileStamp::FileStamp(FileStamp&& other) noexcept { *this = std::move(other); }

FileStamp& FileStamp::operator=(FileStamp&& other) noexcept {
  if (this != &other) {
    Clear();
    fd_ = std::exchange(other.fd_, -1);
    device_ = other.device_;
    inode_ = other.inode_;
    size_ = other.size_;
    writtenSeconds_ = other.writtenSeconds_;
    writtenNanoseconds_ = other.writtenNanoseconds_;
    changedSeconds_ = other.changedSeconds_;
    changedNanoseconds_ = other.changedNanoseconds_;
  }
  return *this;
}

void FileStamp::Record(const std::string& path) {
  Clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return;
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    close(fd);
    return;
  }
  fd_ = fd;
  device_ = st.st_dev;
  inode_ = st.st_ino;
  size_ = st.st_size;
  writtenSeconds_ = st.st_mtim.tv_sec;
  writtenNanoseconds_ = st.st_mtim.tv_nsec;
  changedSeconds_ = st.st_ctim.tv_sec;
  changedNanoseconds_ = st.st_ctim.tv_nsec;
}

void FileStamp::Clear() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool FileStamp::Matches(const std::string& path) const {
  if (fd_ < 0) return false;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return false;
  return static_cast<uint64_t>(st.st_dev) == device_ && static_cast<uint64_t>(st.st_ino) == inode_ &&
         st.st_size == size_ && st.st_mtim.tv_sec == writtenSeconds_ &&
         st.st_mtim.tv_nsec == writtenNanoseconds_ && st.st_ctim.tv_sec == changedSeconds_ &&
         st.st_ctim.tv_nsec == changedNanoseconds_;
}

}  // namespace platform
