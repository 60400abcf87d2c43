#include "state_index.h"

#include <cstdint>

#include "body_line_reader.h"
#include "decimal_text.h"
#include "no_case.h"

namespace tvn {

std::vector<StateIndexEntry> ParseStateIndex(std::string_view bytes) {
  std::vector<StateIndexEntry> entries;
  BodyLineReader lines(bytes);
  for (;;) {
    auto key = lines.ReadCrLfLine();
    auto file = key ? lines.ReadCrLfLine() : std::nullopt;
    if (!file) return entries;
    entries.push_back({std::string(*key), std::string(*file)});
  }
}

std::string FormatStateIndex(const std::vector<StateIndexEntry>& entries) {
  std::string out;
  for (const auto& entry : entries) out += entry.databaseKey + "\r\n" + entry.fileName + "\r\n";
  return out;
}

std::optional<unsigned> StateFileNumber(std::string_view fileName) {
  constexpr std::string_view prefix = "database", suffix = ".tvn";
  if (fileName.size() <= prefix.size() + suffix.size() || fileName.substr(0, prefix.size()) != prefix ||
      fileName.substr(fileName.size() - suffix.size()) != suffix)
    return std::nullopt;
  std::string_view digits = fileName.substr(prefix.size(), fileName.size() - prefix.size() - suffix.size());
  unsigned number = 0;
  if (!ParseDecimal(digits, number)) return std::nullopt;
  return number;
}

std::optional<std::string> FindStateFileName(const std::vector<StateIndexEntry>& entries,
                                             std::string_view databaseKey) {
  for (const auto& entry : entries)
    if (EqualsNoCase(entry.databaseKey, databaseKey) && StateFileNumber(entry.fileName))
      return entry.fileName;
  return std::nullopt;
}

std::string NextStateFileName(const std::vector<StateIndexEntry>& entries) {
  uint64_t largest = 0;
  for (const auto& entry : entries)
    if (auto number = StateFileNumber(entry.fileName); number && *number > largest) largest = *number;
  return "database" + std::to_string(largest + 1) + ".tvn";
}

}  // namespace tvn
