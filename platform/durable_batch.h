#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "atomic_file.h"

namespace platform {

// Files put in place by rename, made durable together. A flush per file costs a disk commit each
// (most of the time of a get of many small files); here one flush of each file system they lie
// on writes the data of all of them, and one flush of each folder their names went into
// follows. Until MakeDurable() succeeds a crash may lose any of them, so whoever records them
// (a state file) calls it first.
class DurableBatch {
 public:
  // `bytes` as the new content of `path`, written under a temporary name and renamed over it
  // without a flush: readers see it at once, but until MakeDurable() a crash may leave it
  // incomplete. False (the target untouched) when it cannot be written.
  bool PlaceFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);
  // Flushes the open writer's data and renames it over its target now, so that a crash leaves
  // the target either as it was or whole; only its folder's flush waits for MakeDurable().
  bool CommitFile(AtomicFileWriter& writer, std::string* error = nullptr);
  // A writer already closed (AtomicFileWriter::Close) waits here, its target untouched, until
  // PlaceStaged(): one flush then writes the data of every staged file before any is renamed,
  // which keeps CommitFile()'s guarantee at the cost of one flush per batch instead of per file.
  void Stage(std::unique_ptr<AtomicFileWriter> closed) { staged_.push_back(std::move(closed)); }
  std::size_t StagedCount() const { return staged_.size(); }
  // Flushes the staged files' data and renames them into place in the order they came. A
  // failed flush places none of them; either way they leave the stage, and what was not placed
  // is removed with its target untouched.
  bool PlaceStaged(std::string* error = nullptr);
  // Places what is staged, then flushes everything placed since the last call. A failure is
  // reported once: the batch is empty afterwards either way, since a failed flush cannot be
  // retried reliably.
  bool MakeDurable(std::string* error = nullptr);
  bool Empty() const { return renamedInto_.empty() && staged_.empty(); }

 private:
  // Folders whose new names are not yet durable, and those of them that received a file whose
  // data is not either.
  std::set<std::string> renamedInto_;
  std::set<std::string> holdingUnflushedData_;
  std::vector<std::unique_ptr<AtomicFileWriter>> staged_;
};

}  // namespace platform
