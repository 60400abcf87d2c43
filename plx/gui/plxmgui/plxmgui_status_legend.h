#pragma once

#include <array>

namespace plxmgui {

// One part of the status bar's colour legend: a text on its colour slot's background.
struct LegendPart {
  const char* text;  // empty: the part draws nothing
  int slot;
};

// The four legend parts for a kind of document (0: none).
std::array<LegendPart, 4> LegendFor(int documentKind);

}  // namespace plxmgui
