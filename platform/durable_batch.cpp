#include "durable_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "system_failure.h"

namespace platform {

namespace {

// Flushes the file system `folder` lies on unless one of `flushedDevices` is it already: the
// flush of a file system writes the data of every file on it, so once per device is enough.
bool FlushFileSystemOf(int folder, std::set<dev_t>& flushedDevices) {
  struct stat info {};
  if (fstat(folder, &info) != 0) return false;
  if (flushedDevices.count(info.st_dev)) return true;
  if (syncfs(folder) != 0) return false;
  flushedDevices.insert(info.st_dev);
  return true;
}

int OpenFolder(const std::string& folder) {
  return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

bool DurableBatch::PlaceFile(const std::string& path, std::string_view bytes, std::string* error) {
  AtomicFileWriter writer;
  if (!writer.Open(path, error) || !writer.Write(bytes, error) || !writer.CommitUnflushed(error))
    return false;
  renamedInto_.insert(FolderOf(path));
  holdingUnflushedData_.insert(FolderOf(path));
  return true;
}

bool DurableBatch::CommitFile(AtomicFileWriter& writer, std::string* error) {
  if (!writer.Flush(error) || !writer.CommitUnflushed(error)) return false;
  renamedInto_.insert(FolderOf(writer.Path()));
  return true;
}

bool DurableBatch::PlaceStaged(std::string* error) {
  // A working folder may span several file systems: one flush of each the staged files lie on.
  bool flushed = true;
  std::set<dev_t> flushedDevices;
  for (const auto& writer : staged_) {
    const std::string folder = FolderOf(writer->Temporary());
    int fd = OpenFolder(folder);
    if (fd < 0 || !FlushFileSystemOf(fd, flushedDevices))
      flushed = SystemFailure(flushed ? error : nullptr, "cannot flush", folder) && flushed;
    if (fd >= 0) close(fd);
  }
  bool placed = flushed;
  if (flushed) {
    for (const auto& writer : staged_) {
      if (writer->RenameClosed(placed ? error : nullptr))
        renamedInto_.insert(FolderOf(writer->Path()));
      else
        placed = false;
    }
  }
  staged_.clear();
  return placed;
}

bool DurableBatch::MakeDurable(std::string* error) {
  bool durable = PlaceStaged(error);
  std::set<dev_t> flushedDevices;
  for (const std::string& folder : renamedInto_) {
    int fd = OpenFolder(folder);
    // The file system's flush writes the files' data; the folder's own flush then makes the
    // new names durable, which the file system flush need not cover everywhere.
    bool ok = fd >= 0 &&
              (!holdingUnflushedData_.count(folder) || FlushFileSystemOf(fd, flushedDevices)) &&
              fsync(fd) == 0;
    if (!ok) durable = SystemFailure(durable ? error : nullptr, "cannot flush", folder) && durable;
    if (fd >= 0) close(fd);
  }
  renamedInto_.clear();
  holdingUnflushedData_.clear();
  return durable;
}

}  // namespace platform
