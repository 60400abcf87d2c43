#include "plxmgui_file_layout.h"

#include <algorithm>

namespace plxmgui {

namespace {

// A gutter takes the 30 pixels after its split; the next panel starts 31 pixels after it.
constexpr int kGutterGap = 31;

QRect Span(int left, int right, int top, int bottom) {
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

}  // namespace

int StripWidth(int panels) { return panels == 3 ? 48 : 32; }

FileLayout ComputeFileLayout(int width, int height, const std::vector<int>& splits,
                             const FileLayoutMetrics& metrics) {
  const int headingHeight = metrics.headingHeight;
  const int barTop = height - metrics.scrollBarHeight;
  const int panels = static_cast<int>(splits.size()) + 1;
  const int strip = StripWidth(panels);
  // The panels start below the taller of the headings and the indicator bars.
  const int top = std::max(headingHeight, metrics.indicatorsHeight) + 3;
  std::vector<int> split;
  if (panels == 2) {
    split.push_back((width - strip - 34) * splits[0] / 100 + strip + 4);
  } else {
    const int room = width - strip - 64;
    split.push_back(strip + splits[0] * room / 100 + 4);
    split.push_back(split[0] + kGutterGap + (splits[1] - splits[0]) * room / 100);
  }
  FileLayout layout;
  int left = strip + 4;
  for (int panel = 0; panel < panels; ++panel) {
    const int right = panel < panels - 1 ? split[panel] : width;
    layout.panels.push_back(Span(left, right, top, height));
    const int indicators = panel < static_cast<int>(metrics.indicatorsWidths.size())
                               ? metrics.indicatorsWidths[panel]
                               : 0;
    layout.headings.push_back(Span(left, right - indicators, 0, headingHeight));
    layout.indicators.push_back(Span(right - indicators, right, 0, metrics.indicatorsHeight));
    if (panel < panels - 1) {
      layout.gutters.push_back(Span(right + 1, right + 30, top, barTop));
      layout.splitters.push_back(Span(right + 6, right + 25, barTop, height));
      left = right + kGutterGap;
    }
  }
  layout.strip = Span(0, strip, top, height);
  return layout;
}

}  // namespace plxmgui

namespace plxmgui {

int SplitForDrag(int x, int width, int panels) {
  const int left = StripWidth(panels) + 4;
  if (x <= left) return 0;
  if (x >= width) return 100;
  return (x - left) * 100 / (width - left);
}

bool MoveSplit(std::vector<int>& splits, int index, int percent) {
  const std::vector<int> before = splits;
  splits[index] = percent;
  if (splits.size() == 2) {
    if (index == 0 && splits[1] < percent) splits[1] = percent;
    if (index == 1 && splits[0] > percent) splits[0] = percent;
  }
  return splits != before;
}

}  // namespace plxmgui
