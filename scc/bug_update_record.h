#pragma once

#include <string>
#include <vector>

namespace scc {

// The bug update that the next check-in carries out: chosen in the check-in's advanced options,
// filled with each file the check-in completes, sent once after its last file and then dropped.
struct BugUpdateRecord {
  struct CheckedInFile {
    std::string path;  // project, "/" and file name
    std::string version;
  };

  std::string bugIds;         // as typed: identifiers separated by ","
  std::string commentMarker;  // "Bug Comment" when the check-in comment goes to the bugs
  bool resolve = false;
  std::vector<CheckedInFile> files;
};

}  // namespace scc
