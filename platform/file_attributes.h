#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Time values are seconds since 1970-01-01 00:00 UTC, signed 64-bit like time_t.

bool FileExists(const std::string& path);   // any kind of entry
bool IsFolder(const std::string& path);      // follows symbolic links
bool IsRegularFile(const std::string& path); // follows symbolic links
// Whether a regular file at `path` can be opened for reading now.
bool CanOpenForReading(const std::string& path);
// Whether an existing regular file at `path` can be opened for writing now.
bool CanOpenForWriting(const std::string& path);

// A file is read-only when it has no write bit at all.
bool IsReadOnly(const std::string& path);
// Read-only clears every write bit; writable gives the owner the write bit back.
bool SetReadOnly(const std::string& path, bool readOnly, std::string* error = nullptr);

// The last-write time in UTC seconds; nothing when the entry cannot be examined.
std::optional<int64_t> GetLastWriteTime(const std::string& path);
// Sets the last-write time (whole seconds) and leaves the access time as it is.
bool SetLastWriteTime(const std::string& path, int64_t time, std::string* error = nullptr);

// Gives `target` the access and last-write times (to the nanosecond) and the permission
// bits of `source`.
bool CopyTimesAndAttributes(const std::string& source, const std::string& target,
                            std::string* error = nullptr);

}  // namespace platform
