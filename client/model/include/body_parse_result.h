#pragma once

#include <string>
#include <vector>

namespace tvn {

// The outcome of applying a reply body to the model. A body that is not complete changes
// nothing: half a listing must never prune the projects or files it did not get to.
struct BodyParseResult {
  bool complete = false;
  bool changed = false;
  std::vector<std::string> log;  // lines for the message log (refused names, damage)
};

}  // namespace tvn
