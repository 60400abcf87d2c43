#pragma once

#include <set>
#include <string>
#include <string_view>

namespace platform {

// Files put in place by rename without a flush of their own, made durable together. A flush per
// file costs a disk commit each (most of the time of a get of many small files); here one flush
// of each file system they lie on writes the data of all of them, and one flush of each folder
// their names went into follows. Until MakeDurable() succeeds a crash may leave any of them
// missing or incomplete, so whoever records them (a state file) calls it first.
class DurableBatch {
 public:
  // `bytes` as the new content of `path`, written under a temporary name and renamed over it;
  // readers see it at once. False (the target untouched) when it cannot be written.
  bool PlaceFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);
  // Flushes everything placed since the last call. A failure is reported once: the batch is
  // empty afterwards either way, since a failed flush cannot be retried reliably.
  bool MakeDurable(std::string* error = nullptr);
  bool Empty() const { return folders_.empty(); }

 private:
  std::set<std::string> folders_;
};

}  // namespace platform
