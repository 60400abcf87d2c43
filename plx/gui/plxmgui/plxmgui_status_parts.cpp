#include "plxmgui_status_parts.h"

#include <algorithm>

namespace plxmgui {

std::array<int, kStatusParts> StatusPartEdges(const StatusMetrics& metrics, int clientWidth) {
  const int legend = metrics.widestLegendText + 2 * metrics.verticalBorder;
  const int counts = metrics.countsTextWidth + 2 * metrics.verticalBorder;
  std::array<int, kStatusParts> edges{};
  edges[0] = metrics.horizontalBorder + legend;
  for (int part = 1; part < kStatusSpacerPart; ++part)
    edges[part] = edges[part - 1] + metrics.gap + legend;
  edges[kStatusCountsPart] = clientWidth - metrics.gripWidth - metrics.horizontalBorder;
  edges[kStatusSpacerPart] = edges[kStatusCountsPart] - metrics.gap - counts;
  for (int& edge : edges) edge = std::max(edge, 0);
  return edges;
}

std::array<int, kStatusParts> StatusPartStarts(const std::array<int, kStatusParts>& edges,
                                               const StatusMetrics& metrics) {
  std::array<int, kStatusParts> starts{};
  int furthest = 0;
  for (int part = 0; part < kStatusParts; ++part) {
    starts[part] = part == 0 ? metrics.horizontalBorder : furthest + metrics.gap;
    furthest = std::max(furthest, edges[part]);
  }
  return starts;
}

}  // namespace plxmgui
