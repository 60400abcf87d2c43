#pragma once

#include <string>

namespace scc {

// What one caller of the exports works on: made by SccInitialize, handed back with every later
// call, deleted by SccUninitialize.
class CSccContext {
 public:
  virtual ~CSccContext() = default;

  std::string project;    // the server project, beginning with "$/" once opened
  std::string localPath;  // the local project folder
};

}  // namespace scc
