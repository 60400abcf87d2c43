#pragma once

#include <string>
#include <string_view>

#include "body_parse_result.h"
#include "project_node.h"

namespace tvn {

// Which optional lines a file-list body (reply 202) carries, and whether its dates count.
struct FileListOptions {
  bool pinStatus = false;          // the reply has "Pin-Status"
  bool checksums = false;          // the reply has "Send-Checksum"
  bool shareInfo = false;          // the request had "Send Share Info"
  bool ignoreRemoteDates = false;  // the request had "Ignore-Remote-Dates"
};

// Applies a file-list body to the node of its project. Entries are updated or added, marked,
// and those the list no longer names are removed, but only after the whole body was read: a
// truncated or malformed body changes nothing. Records with names that cannot be local file
// names are refused and logged. With checksums, a working copy in `workingFolder` whose CRC-32
// equals the server's is taken to be the server's version.
BodyParseResult ParseFileListBody(ProjectNode& node, std::string_view body,
                                  const std::string& workingFolder, const FileListOptions& options);

// Whether a refresh of the node should ask for checksums: some listed file has a working copy
// whose version is not known, or nothing is listed yet and the working folder holds files.
bool NeedsChecksum(const ProjectNode& node, const std::string& workingFolder);

// CRC-32 (zlib, starting value 0) of a whole file; nothing when it cannot be read.
std::optional<uint32_t> FileCrc32(const std::string& path);

}  // namespace tvn
