#include "file_attributes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "system_failure.h"

namespace platform {

bool FileExists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

bool CanOpenRegular(const std::string& path, int flags) {
  int fd = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  close(fd);
  return regular;
}

}  // namespace

bool CanOpenForReading(const std::string& path) { return CanOpenRegular(path, O_RDONLY); }

bool CanOpenForWriting(const std::string& path) { return CanOpenRegular(path, O_WRONLY); }

bool IsReadOnly(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
}

bool SetReadOnly(const std::string& path, bool readOnly, std::string* error) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return SystemFailure(error, "cannot examine", path);
  mode_t mode = st.st_mode & 07777;
  mode_t wanted = readOnly ? (mode & ~mode_t{0222}) : (mode | S_IWUSR);
  if (wanted == mode) return true;
  if (chmod(path.c_str(), wanted) != 0) return SystemFailure(error, "cannot change the mode of", path);
  return true;
}

std::optional<int64_t> GetLastWriteTime(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  return static_cast<int64_t>(st.st_mtim.tv_sec);
}

bool SetLastWriteTime(const std::string& path, int64_t time, std::string* error) {
  timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(time);
  times[1].tv_nsec = 0;
  if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
    return SystemFailure(error, "cannot set the time of", path);
  return true;
}

bool CopyTimesAndAttributes(const std::string& source, const std::string& target,
                            std::string* error) {
  struct stat st {};
  if (stat(source.c_str(), &st) != 0) return SystemFailure(error, "cannot examine", source);
  timespec times[2] = {st.st_atim, st.st_mtim};
  if (utimensat(AT_FDCWD, target.c_str(), times, 0) != 0)
    return SystemFailure(error, "cannot set the time of", target);
  if (chmod(target.c_str(), st.st_mode & 07777) != 0)
    return SystemFailure(error, "cannot change the mode of", target);
  return true;
}

}  // namespace platform
