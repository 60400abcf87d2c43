#pragma once

#include <string>

namespace scc {

class CSccContext;

// An environment's local file name taken apart: its folder, its name and the server project
// the folder maps to from the context.
struct MappedFile {
  std::string folder;
  std::string name;
  std::string project;     // empty when the folder maps to no project
  bool belowRoot = false;  // the folder lies in or below the context's local path
};

MappedFile MapFile(const CSccContext& context, const std::string& path);

}  // namespace scc
