#pragma once

#include <cstdint>
#include <vector>

#include "plxcore.h"

namespace plxmgui {

// A change of a document: its first line, the line that holds its end mark, its mark word and
// the id of its begin mark, which every document of the comparison shares.
struct PaneChange {
  apr_int64_t firstLine;
  apr_int64_t lastLine;
  std::uint32_t markWord;
  apr_int64_t beginMark;
};

// What a text pane reads of its whole document after every load and recompute: the line count,
// the changes in line order and the widest line at a tab width.
struct PaneContents {
  apr_int64_t lineCount = 0;
  std::vector<PaneChange> changes;
  int tabWidth = 0;
  apr_int64_t widest = 0;  // columns, tabs expanded to tabWidth
};

PaneContents ReadPaneContents(PLX_PLX* plx, int ndx, int tabWidth);

// The contents of several documents of one comparison, each read on a thread of its own (the
// engine reads different documents of an object side by side): opening a long comparison then
// reads its documents in the time of one.
std::vector<PaneContents> ReadPaneContentsSideBySide(PLX_PLX* plx, const std::vector<int>& ndxs, int tabWidth);

}  // namespace plxmgui
