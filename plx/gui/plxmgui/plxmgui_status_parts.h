#pragma once

#include <array>

namespace plxmgui {

// The status bar's six parts: four legend parts, an empty spacer and the counts text.
inline constexpr int kStatusParts = 6;
inline constexpr int kStatusSpacerPart = 4;
inline constexpr int kStatusCountsPart = 5;

struct StatusMetrics {
  int horizontalBorder;  // left of the first part and right of the last
  int verticalBorder;    // inside each part, on either side of its text
  int gap;               // between two parts
  int widestLegendText;
  int countsTextWidth;
  int gripWidth;  // 0 without a size grip
};

// The right edge of each part in a status window `clientWidth` wide. The legend parts are as
// wide as the widest legend text and stand from the left; the counts part stands at the right,
// left of the grip, with the spacer before it. An edge that would be 0 or less is 0.
std::array<int, kStatusParts> StatusPartEdges(const StatusMetrics& metrics, int clientWidth);

// Where each part begins: after the furthest edge of the parts before it, so that a part whose
// edge lies left of that (a narrow window) is empty rather than over its neighbours.
std::array<int, kStatusParts> StatusPartStarts(const std::array<int, kStatusParts>& edges,
                                               const StatusMetrics& metrics);

}  // namespace plxmgui
