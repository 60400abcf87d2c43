#include "durable_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "atomic_file.h"
#include "system_failure.h"

namespace platform {

bool DurableBatch::PlaceFile(const std::string& path, std::string_view bytes, std::string* error) {
  AtomicFileWriter writer;
  if (!writer.Open(path, error) || !writer.Write(bytes, error) || !writer.CommitUnflushed(error))
    return false;
  folders_.insert(FolderOf(path));
  return true;
}

bool DurableBatch::MakeDurable(std::string* error) {
  bool durable = true;
  std::set<dev_t> flushedDevices;
  for (const std::string& folder : folders_) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0) {
      durable = SystemFailure(durable ? error : nullptr, "cannot flush", folder) && durable;
    } else {
      // The file system's flush writes the files' data; the folder's own flush then makes the
      // new names durable, which the file system flush need not cover everywhere.
      bool first = flushedDevices.insert(info.st_dev).second;
      if ((first && syncfs(fd) != 0) || fsync(fd) != 0)
        durable = SystemFailure(durable ? error : nullptr, "cannot flush", folder) && durable;
    }
    if (fd >= 0) close(fd);
  }
  folders_.clear();
  return durable;
}

}  // namespace platform
