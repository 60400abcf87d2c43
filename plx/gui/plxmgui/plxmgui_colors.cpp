#include "plxmgui_colors.h"

#include "plxcore.h"
#include "plxmgui_assert.h"
#include "plxmgui_global_props.h"

namespace plxmgui {

namespace {

// A side of a slot: a setting, or a fixed colour where the key is __last_long_key__.
struct SlotSource {
  GlobalPropsLongKey key;
  std::int32_t fixed;
};

constexpr SlotSource Fixed(std::int32_t colorref) { return {__last_long_key__, colorref}; }
constexpr SlotSource Setting(GlobalPropsLongKey key) { return {key, 0}; }

struct SlotEntry {
  SlotSource background;
  SlotSource foreground;
};

const SlotEntry kSlots[PLXMGUI_COLORS_MAX] = {
    {Fixed(0xFFFFFF), Fixed(0x000000)},
    {Fixed(0xFFFFFF), Fixed(0x808000)},
    {Fixed(0xFFFFFF), Fixed(0x000000)},
    {Fixed(0x800000), Fixed(0xFFFFFF)},
    {Setting(File_Colors_Identical_bg), Setting(File_Colors_Identical_fg)},
    {Setting(File_Colors_Add_bg), Setting(File_Colors_Add_fg)},
    {Setting(File_Colors_Delete_bg), Setting(File_Colors_Delete_fg)},
    {Setting(File_Colors_Change_bg), Setting(File_Colors_Change_fg)},
    {Setting(File_Colors_Conflict_bg), Setting(File_Colors_Conflict_fg)},
    {Setting(Folder_Colors_Identical_bg), Setting(Folder_Colors_Identical_fg)},
    {Setting(Folder_Colors_RightOnly_bg), Setting(Folder_Colors_RightOnly_fg)},
    {Setting(Folder_Colors_LeftOnly_bg), Setting(Folder_Colors_LeftOnly_fg)},
    {Setting(Folder_Colors_Different_bg), Setting(Folder_Colors_Different_fg)},
    {Setting(Folder_Colors_Folders_bg), Setting(Folder_Colors_Folders_fg)},
    {Setting(Folder_Colors_Error_bg), Setting(Folder_Colors_Error_fg)},
    {Setting(File_Colors_Identical_to_middle_bg), Setting(File_Colors_Identical_fg)},
    {Setting(File_Colors_Identical_inline_bg), Setting(File_Colors_Identical_fg)},
};

QColor Resolve(const SlotSource& source, const GlobalProps& props) {
  return ColorFromColorref(source.key == __last_long_key__ ? source.fixed : props.Get(source.key));
}

}  // namespace

QColor ColorFromColorref(std::int32_t colorref) {
  const auto value = static_cast<std::uint32_t>(colorref);
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

int colorForMark(std::uint32_t markWord) {
  constexpr std::uint32_t kNoMarkWord = 0;
  switch (markWord) {
    case kNoMarkWord:
    case PLX_MARK_NONE:  // what the engine reports for text outside every change
    case PLX_MARK_COMMON:
      return kSlotIdentical;
    case PLX_MARK_CHANGED:
    case PLX_MARK_LATEST_CHANGED:
    case PLX_MARK_MODIFIED_CHANGED:
    case PLX_MARK_BOTH_CHANGED:
    case PLX_MARK_SIDE_CHANGED:
    case PLX_MARK_CHAR_CHANGED:
    case PLX_MARK_CHAR_ONLY_HERE:
      return kSlotChanged;
    case PLX_MARK_NONE_HERE:
    case PLX_MARK_LATEST_INSERTED:
    case PLX_MARK_MODIFIED_INSERTED:
    case PLX_MARK_BOTH_INSERTED:
    case PLX_MARK_CONFLICT_INSERTED:
    case PLX_MARK_SIDE_NONE_HERE:
    case PLX_MARK_SIDE_CONFLICT_NONE_HERE:
      return kSlotDeleted;
    case PLX_MARK_ONLY_HERE:
    case PLX_MARK_LATEST_DELETED:
    case PLX_MARK_MODIFIED_DELETED:
    case PLX_MARK_BOTH_DELETED:
    case PLX_MARK_SIDE_ONLY_HERE:
      return kSlotAdded;
    case PLX_MARK_CONFLICT_CHANGED:
    case PLX_MARK_CONFLICT_MODIFIED_DELETED:
    case PLX_MARK_CONFLICT_LATEST_DELETED:
    case PLX_MARK_SIDE_CONFLICT_CHANGED:
    case PLX_MARK_SIDE_CONFLICT_ONLY_HERE:
    case PLX_MARK_CHAR_CONFLICT:
      return kSlotConflict;
    case PLX_MARK_SIDE_UNCHANGED:
    case PLX_MARK_CHAR_UNCHANGED_SIDE:
      return kSlotIdenticalToCentre;
    case PLX_MARK_CHAR_EQUAL:
      return kSlotInlineIdentical;
    default:
      PLXMGUI_ASSERT(!"a mark word the engine does not set");
      return kSlotIdentical;
  }
}

int colorForFolderStatus(int status) {
  switch (status) {
    case PLX_FOLDER_IDENTICAL: return kSlotFolderIdentical;
    case PLX_FOLDER_DIFFERENT: return kSlotFolderDifferent;
    case PLX_FOLDER_RIGHT_ONLY: return kSlotFolderRightOnly;
    case PLX_FOLDER_LEFT_ONLY: return kSlotFolderLeftOnly;
    case PLX_FOLDER_FOLDER: return kSlotFolderFolder;
    default: return kSlotFolderError;
  }
}

void ColorSlots::Rebuild(const GlobalProps& props) {
  for (int slot = 0; slot < PLXMGUI_COLORS_MAX; ++slot) {
    brushes_[slot] = QBrush(Resolve(kSlots[slot].background, props));
    pens_[slot] = QPen(Resolve(kSlots[slot].foreground, props));
  }
  ++generation_;
}

int ColorSlots::Checked(int slot) {
  return PLXMGUI_ASSERT(slot >= 0 && slot < PLXMGUI_COLORS_MAX) ? slot : 0;
}

QColor ColorSlots::Background(int slot) const { return brushes_[Checked(slot)].color(); }
QColor ColorSlots::Foreground(int slot) const { return pens_[Checked(slot)].color(); }
const QBrush& ColorSlots::Brush(int slot) const { return brushes_[Checked(slot)]; }
const QPen& ColorSlots::Pen(int slot) const { return pens_[Checked(slot)]; }

ColorSlots& Colors() {
  static ColorSlots colors;
  return colors;
}

}  // namespace plxmgui
