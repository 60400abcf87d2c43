#include "plxmgui_rebar_layout.h"

#include <algorithm>

namespace plxmgui {

namespace {

// Widths for the bands [first, last) of one row `width` wide.
void FitRow(const std::vector<RebarBandSize>& bands, std::size_t first, std::size_t last,
            int width, std::vector<int>& widths) {
  int total = kRebarBandBorder * static_cast<int>(last - first - 1);
  for (std::size_t band = first; band < last; ++band) {
    widths[band] = std::max(bands[band].width, bands[band].minWidth);
    total += widths[band];
  }
  for (std::size_t band = last; band-- > first && total > width;) {
    const int taken = std::min(total - width, widths[band] - bands[band].minWidth);
    widths[band] -= taken;
    total -= taken;
  }
  if (total >= width) return;
  std::size_t taker = last - 1;
  for (std::size_t band = last; band-- > first;) {
    if (bands[band].width > bands[band].minWidth) {
      taker = band;
      break;
    }
  }
  widths[taker] += width - total;
}

}  // namespace

RebarPlacement LayoutRebar(const std::vector<RebarBandSize>& bands, int width) {
  RebarPlacement placement;
  std::vector<int> widths(bands.size());
  placement.rows.resize(bands.size());
  std::vector<std::size_t> rowStarts;
  int used = 0;  // by the row so far, borders included
  for (std::size_t band = 0; band < bands.size(); ++band) {
    if (rowStarts.empty() || used + kRebarBandBorder + bands[band].minWidth > width) {
      rowStarts.push_back(band);
      used = bands[band].minWidth;
    } else {
      used += kRebarBandBorder + bands[band].minWidth;
    }
    placement.rows[band] = static_cast<int>(rowStarts.size()) - 1;
  }
  int top = 0;
  for (std::size_t row = 0; row < rowStarts.size(); ++row) {
    const std::size_t first = rowStarts[row];
    const std::size_t last = row + 1 < rowStarts.size() ? rowStarts[row + 1] : bands.size();
    FitRow(bands, first, last, width, widths);
    int height = 0;
    for (std::size_t band = first; band < last; ++band) height = std::max(height, bands[band].height);
    if (row > 0) top += kRebarBandBorder;
    int left = 0;
    for (std::size_t band = first; band < last; ++band) {
      placement.bands.emplace_back(left, top, widths[band], height);
      left += widths[band] + kRebarBandBorder;
    }
    top += height;
  }
  placement.height = top;
  return placement;
}

}  // namespace plxmgui
