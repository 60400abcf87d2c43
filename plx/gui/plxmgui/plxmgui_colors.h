#pragma once

#include <QBrush>
#include <QColor>
#include <QPen>

#include <array>
#include <cstdint>

namespace plxmgui {

class GlobalProps;

// A Windows colour value, 0x00BBGGRR, as the settings keep colours.
QColor ColorFromColorref(std::int32_t colorref);

enum { PLXMGUI_COLORS_MAX = 17 };

// The colour slots every drawing part uses: a background (filled with the slot's brush) and a
// foreground (drawn with its pen, also the text colour). Slots 0-3 are fixed; the others follow
// the colour settings and are built again whenever those change.
enum ColorSlot {
  kSlotGlanceFrame = 0,
  kSlotPaneGuideLine = 1,
  kSlotSplitterArrows = 2,
  kSlotSelection = 3,
  kSlotIdentical = 4,
  kSlotAdded = 5,
  kSlotDeleted = 6,
  kSlotChanged = 7,
  kSlotConflict = 8,
  kSlotFolderIdentical = 9,
  kSlotFolderRightOnly = 10,
  kSlotFolderLeftOnly = 11,
  kSlotFolderDifferent = 12,
  kSlotFolderFolder = 13,
  kSlotFolderError = 14,
  kSlotIdenticalToCentre = 15,
  kSlotInlineIdentical = 16,
};

// The slot of a ChangeMark word; a word the engine never sets fails an assertion and answers the
// identical-text slot.
int colorForMark(std::uint32_t markWord);
// The slot of a folder comparison status.
int colorForFolderStatus(int status);

class ColorSlots {
 public:
  void Rebuild(const GlobalProps& props);
  // A slot above the table fails an assertion and answers slot 0.
  QColor Background(int slot) const;
  QColor Foreground(int slot) const;
  const QBrush& Brush(int slot) const;
  const QPen& Pen(int slot) const;
  // Counts the rebuilds, so that what was painted with the slots knows when it is stale.
  unsigned Generation() const { return generation_; }

 private:
  static int Checked(int slot);

  unsigned generation_ = 0;

  std::array<QBrush, PLXMGUI_COLORS_MAX> brushes_;
  std::array<QPen, PLXMGUI_COLORS_MAX> pens_;
};

// The slots of the process, built when the embedding interface is first referenced.
ColorSlots& Colors();

}  // namespace plxmgui
