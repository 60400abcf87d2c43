#pragma once

#include <QRect>

#include <vector>

namespace plxmgui {

// Where the parts of a file view go in a client area of W x H: per panel its heading and its
// pane, per neighbouring pair a gutter, and the overview strip at the left edge.
struct FileLayout {
  std::vector<QRect> headings;
  std::vector<QRect> panels;
  std::vector<QRect> gutters;
  QRect strip;
};

// `splits` holds one percentage for two panels (50 at first) and two for three (33 and 67, the
// first never above the second); headingHeight is the heading row's height.
FileLayout ComputeFileLayout(int width, int height, const std::vector<int>& splits,
                             int headingHeight);

// The overview strip's width: 32 pixels for two panels, 48 for three.
int StripWidth(int panels);

}  // namespace plxmgui
