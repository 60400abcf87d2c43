#pragma once

#include <QRect>

#include <vector>

namespace plxmgui {

// One shown band as the rebar lays it out: the narrowest it may become, the width it asks for
// and its height.
struct RebarBandSize {
  int minWidth;
  int width;
  int height;
};

struct RebarPlacement {
  std::vector<QRect> bands;  // in band order
  std::vector<int> rows;     // the row of each band
  int height = 0;            // of every row with the borders between them
};

// The gap between two bands of a row, and between two rows, where the band borders are drawn.
inline constexpr int kRebarBandBorder = 2;

// Bands stand left to right in their order; one that would not fit at its narrowest after the
// bands already in the row starts a new row. A row too narrow for its bands' widths takes the
// difference from its bands from the last to the first, none below its narrowest; room left
// over goes to the last band of the row that asks for more than its narrowest (the last band
// when none does). Each row is as tall as its tallest band.
RebarPlacement LayoutRebar(const std::vector<RebarBandSize>& bands, int width);

}  // namespace plxmgui
