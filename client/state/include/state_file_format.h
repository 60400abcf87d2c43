#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_entry.h"
#include "project_tree.h"

namespace tvn {

// The database state file, byte for byte: CR LF lines, texts in the user's code page.
//   "$$$Version 3.0$$$"            (missing in files of the older format)
//   root line                      server path selected when written, "$/" when none
//   project record of the root:
//     ["$$" when cloaked]["$$$" when deployed]name   ("$/" for the root)
//     working folder                (empty: inherited)
//     project records of the subprojects
//     ""
//     per file: name, local version ("" unknown), local time ("" when the version is
//     unknown; the low 32 bits as a signed number), "0"
//     ""
inline constexpr const char kStateVersionLine[] = "$$$Version 3.0$$$";
inline constexpr int kMaxStateDepth = 512;

struct StateFileRecord {
  std::string name;
  int32_t localVersion = -1;
  TimeValue localTime;
};

struct StateProject {
  std::string name;
  bool cloaked = false;
  bool deploy = false;
  std::string workingFolder;
  std::vector<StateProject> children;
  std::vector<StateFileRecord> files;
};

struct StateFileContents {
  bool oldFormat = false;
  std::string rootLine;
  StateProject root;
};

// The whole file read into memory first: a damaged file is recognised before the tree is
// touched. Names are held to the rules of names from the server. Times of older-format files
// are converted (UTC fields read back as local time).
std::optional<StateFileContents> ParseStateFile(std::string_view bytes);

// Puts what a state file says into the tree (see the store for when): existing items are
// reused by name unless `createAll`, marks are only ever set, each project's files are
// updated, added and pruned to those the file names, and children are sorted.
void ApplyStateFile(ProjectTree& tree, const StateFileContents& contents, bool createAll);

// The file for the tree as it is now; nothing for an empty tree. Projects and files whose
// names ParseStateFile would refuse are left out.
std::string FormatStateFile(const ProjectTree& tree, std::string_view rootLine);

}  // namespace tvn
