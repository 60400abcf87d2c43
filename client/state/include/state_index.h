#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvn {

// index.tvn: pairs of CR LF lines, the database key as typed and its state file's name.
struct StateIndexEntry {
  std::string databaseKey;
  std::string fileName;
};

// The complete pairs of an index (a dangling last line is not a pair).
std::vector<StateIndexEntry> ParseStateIndex(std::string_view bytes);
std::string FormatStateIndex(const std::vector<StateIndexEntry>& entries);

// N of a file name "database<N>.tvn"; nothing for any other name, which the index may hold
// but which is never used: a name from a file must not lead outside the server's folder.
std::optional<unsigned> StateFileNumber(std::string_view fileName);

// The state file name for `databaseKey` (compared without regard to case); nothing when the
// index names none that is usable.
std::optional<std::string> FindStateFileName(const std::vector<StateIndexEntry>& entries,
                                             std::string_view databaseKey);

// The file name of the next database: one more than the largest N in use, 1 for the first.
std::string NextStateFileName(const std::vector<StateIndexEntry>& entries);

}  // namespace tvn
