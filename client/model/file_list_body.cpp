#include "file_list_body.h"

#include <zlib.h>

#include <fstream>
#include <vector>

#include "body_line_reader.h"
#include "decimal_text.h"
#include "local_files.h"
#include "local_time.h"
#include "platform/file_attributes.h"
#include "platform/safe_join.h"
#include "server_name.h"

namespace tvn {

namespace {

struct FileRecord {
  std::string name;
  int32_t version = -1;
  int32_t pinStatus = -1;
  std::string date;
  std::string checkedOutBy;
  std::string checkedOutProject;
  std::optional<uint32_t> checksum;
  bool shared = false;
};

// Reads one record; false when the body ends inside it or a number is not a number.
bool ReadRecord(BodyLineReader& lines, const FileListOptions& options, FileRecord& record) {
  auto next = [&lines](std::string_view& line) {
    auto read = lines.ReadBodyLine();
    if (read) line = *read;
    return read.has_value();
  };
  std::string_view line;
  if (!next(line)) return false;
  record.name = std::string(line);
  if (!next(line) || !ParseDecimal(line, record.version)) return false;
  if (options.pinStatus && (!next(line) || !ParseDecimal(line, record.pinStatus))) return false;
  if (!next(line)) return false;
  record.date = std::string(line);
  if (!next(line)) return false;
  record.checkedOutBy = std::string(line);
  if (!next(line)) return false;
  record.checkedOutProject = std::string(line);
  if (options.checksums) {
    // CRC-32 values arrive as unsigned or as signed 32-bit numbers depending on the server.
    int64_t checksum = 0;
    if (!next(line) || !ParseDecimal(line, checksum) || checksum < INT32_MIN ||
        checksum > UINT32_MAX)
      return false;
    record.checksum = static_cast<uint32_t>(checksum);
  }
  if (options.shareInfo) {
    int32_t shares = 0;
    if (!next(line) || !ParseDecimal(line, shares)) return false;
    record.shared = shares > 1;
  }
  return true;
}

// Inflated bodies end with a NUL byte that is not part of the listing.
bool OnlyPadding(std::string_view rest) { return rest.find_first_not_of('\0') == std::string_view::npos; }

// When the working copy's CRC-32 equals the server's, records it as fetched at that version.
bool AdoptMatchingWorkingCopy(FileEntry& entry, const FileRecord& record,
                              const std::string& workingFolder) {
  if (!record.checksum || workingFolder.empty()) return false;
  auto path = platform::SafeJoin(workingFolder, entry.name);
  if (!path) return false;
  auto crc = FileCrc32(*path);
  if (!crc || *crc != *record.checksum) return false;
  TimeValue time = GetFileModTime(*path);
  bool changed = entry.localVersion != entry.serverVersion || entry.localTime != time;
  entry.localVersion = entry.serverVersion;
  entry.localTime = time;
  return changed;
}

}  // namespace

bool NeedsChecksum(const ProjectNode& node, const std::string& workingFolder) {
  if (workingFolder.empty()) return false;
  if (node.files.empty()) return !IsFolderWithoutFiles(workingFolder);
  for (const auto& entry : node.files) {
    if (entry->localVersion != -1) continue;
    auto path = platform::SafeJoin(workingFolder, entry->name);
    if (path && platform::IsRegularFile(*path)) return true;
  }
  return false;
}

std::optional<uint32_t> FileCrc32(const std::string& path) {
  // Only a regular file is a working copy; opening a pipe would wait for a writer, and a
  // device could be read without end.
  if (!platform::IsRegularFile(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  uLong crc = crc32(0L, Z_NULL, 0);
  char piece[2048];
  while (in) {
    in.read(piece, sizeof piece);
    std::streamsize got = in.gcount();
    if (got > 0) crc = crc32(crc, reinterpret_cast<const Bytef*>(piece), static_cast<uInt>(got));
  }
  if (in.bad()) return std::nullopt;
  return static_cast<uint32_t>(crc);
}

BodyParseResult ParseFileListBody(ProjectNode& node, std::string_view body,
                                  const std::string& workingFolder, const FileListOptions& options) {
  BodyParseResult result;
  std::vector<FileRecord> records;
  BodyLineReader lines(body);
  while (!lines.AtEnd() && !OnlyPadding(body.substr(lines.Position()))) {
    FileRecord record;
    if (!ReadRecord(lines, options, record)) {
      result.log.push_back("File list reply is damaged or ended early; the list was left as it was");
      return result;
    }
    records.push_back(std::move(record));
  }

  for (const auto& record : records) {
    if (!IsValidServerName(record.name)) {
      result.log.push_back(RefusedNameMessage(record.name));
      continue;
    }
    TimeValue date = options.ignoreRemoteDates ? TimeValue() : ParseDateText(record.date);
    bool added = false;
    FileEntry* entry = node.FindOrAddFile(record.name, &added);
    if (added) result.changed = true;
    if (entry->serverVersion != record.version) {
      entry->serverVersion = record.version;
      result.changed = true;
    }
    if (!options.ignoreRemoteDates && entry->serverDate != date) {
      entry->serverDate = date;
      result.changed = true;
    }
    entry->checkedOutBy = record.checkedOutBy;
    entry->checkedOutProject = record.checkedOutProject;
    entry->pinStatus = record.pinStatus;
    entry->shared = record.shared;
    entry->seen = true;
    if (AdoptMatchingWorkingCopy(*entry, record, workingFolder)) result.changed = true;
  }
  if (node.PruneUnmarkedFiles()) result.changed = true;
  result.complete = true;
  return result;
}

}  // namespace tvn
