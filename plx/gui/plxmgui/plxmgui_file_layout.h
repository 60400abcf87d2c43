#pragma once

#include <QRect>

#include <vector>

namespace plxmgui {

// Where the parts of a file view go in a client area of W x H: per panel its heading, its
// indicator bar at the right end of the heading's row and its pane, per neighbouring pair a gutter with a splitter handle below it in the row of the
// horizontal scroll bars, and the overview strip at the left edge.
struct FileLayout {
  std::vector<QRect> headings;
  std::vector<QRect> indicators;
  std::vector<QRect> panels;
  std::vector<QRect> gutters;
  std::vector<QRect> splitters;
  QRect strip;
};

struct FileLayoutMetrics {
  int headingHeight;
  int scrollBarHeight;
  int indicatorsHeight = 0;
  // Per panel; missing ones take no width.
  std::vector<int> indicatorsWidths = {};
};

// `splits` holds one percentage for two panels (50 at first) and two for three (33 and 67, the
// first never above the second).
FileLayout ComputeFileLayout(int width, int height, const std::vector<int>& splits,
                             const FileLayoutMetrics& metrics);

// The percentage a splitter dragged to x gives: 0 at the strip's edge, 100 at the right.
int SplitForDrag(int x, int width, int panels);
// Moves split `index` to `percent`; in a merge the other split is pushed or pulled along so that
// the first never exceeds the second. False when nothing changed.
bool MoveSplit(std::vector<int>& splits, int index, int percent);

// The overview strip's width: 32 pixels for two panels, 48 for three.
int StripWidth(int panels);

}  // namespace plxmgui
