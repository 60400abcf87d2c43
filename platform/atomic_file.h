#pragma once

#include <string>
#include <string_view>

namespace platform {

// Replaces a file so that readers and a crash see either the old or the new content, never a
// mix: the bytes go to a temporary file in the same folder, which is flushed to disk and then
// renamed over the target. Until Commit() succeeds the target is untouched; a writer destroyed
// without a successful Commit() removes its temporary file.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Creates the temporary file next to `path`. The new file gets the mode of the file it
  // replaces, or 0666 less the umask when there is none yet.
  bool Open(const std::string& path, std::string* error = nullptr);
  bool Write(std::string_view bytes, std::string* error = nullptr);
  // Flushes the data written so far to disk; the target is still untouched.
  bool Flush(std::string* error = nullptr);
  // Flushes, renames over the target and flushes the folder entry.
  bool Commit(std::string* error = nullptr);
  // Renames over the target without any flush: readers see the new content at once, but until
  // the caller flushes the file system (DurableBatch) a crash may leave it incomplete.
  bool CommitUnflushed(std::string* error = nullptr);
  // Ends the writing without a flush and without touching the target: the bytes wait at
  // Temporary() until RenameClosed() puts them in place (DurableBatch stages files this way, to
  // flush many of them at once before any is renamed) or the writer is discarded.
  bool Close(std::string* error = nullptr);
  bool RenameClosed(std::string* error = nullptr);
  // Drops the temporary file; the target stays as it was.
  void Discard();

  const std::string& Path() const { return path_; }
  const std::string& Temporary() const { return temporary_; }

 private:
  int fd_ = -1;
  std::string path_;
  std::string temporary_;
};

// The folder that holds the entry `path` names: "." for a bare name, "/" for an entry of the root.
std::string FolderOf(const std::string& path);

// The whole of `bytes` as the new content of `path`, through an AtomicFileWriter.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                           std::string* error = nullptr);

}  // namespace platform
