#include "plxmgui_toolbar_sets.h"

#include <array>

#include "plxmgui_commands.h"
#include "plxmgui_document.h"

namespace plxmgui {

namespace {

using I = ToolImage;
using S = ToolStyle;

constexpr ToolButton kSeparator{0, I::kReload, S::kSeparator, true};

ToolButton Button(int command, ToolImage image, bool enabled = true) {
  return {command, image, S::kButton, enabled};
}
ToolButton Styled(int command, ToolImage image, ToolStyle style) { return {command, image, style, true}; }

const std::array<std::vector<ToolButton>, kBandCount>& Sets() {
  static const std::array<std::vector<ToolButton>, kBandCount> sets = {{
      {Button(kCmdReload, I::kReload, false), Button(kCmdSave, I::kStandardSave, false), kSeparator,
       Button(kCmdCopy, I::kStandardCopy, false), Button(kCmdUndo, I::kStandardUndo, false),
       Button(kCmdRedo, I::kStandardRedo, false), kSeparator,
       Button(kCmdOptions, I::kStandardProperties)},
      {Styled(kCmdTabWidth2, I::kTab2, S::kCheckGroup), Styled(kCmdTabWidth4, I::kTab4, S::kCheckGroup),
       Styled(kCmdTabWidth8, I::kTab8, S::kCheckGroup)},
      {Button(kCmdNextChange, I::kNextChange), Button(kCmdPrevChange, I::kPrevChange)},
      {Button(kCmdNextChange, I::kNextChange), Button(kCmdPrevChange, I::kPrevChange), kSeparator,
       Button(kCmdNextConflict, I::kNextConflict), Button(kCmdPrevConflict, I::kPrevConflict),
       kSeparator, Button(kCmdMergeAll, I::kMergeAll)},
      {Button(kCmdReload, I::kReload, false), Button(kCmdOpenPair, I::kStandardOpen, false),
       kSeparator, Button(kCmdOptions, I::kStandardProperties)},
      {Styled(kCmdHideIdentical, I::kHideIdentical, S::kCheck),
       Styled(kCmdHideSingletons, I::kHideSingletons, S::kCheck),
       Styled(kCmdHideFolders, I::kHideFolders, S::kCheck)},
  }};
  return sets;
}

}  // namespace

const std::vector<ToolButton>& BandButtons(int band) { return Sets().at(band); }

bool BandShownFor(int band, int documentKind) {
  switch (documentKind) {
    case kDocFileDiff:
      return band == kBandFile || band == kBandTabWidth || band == kBandChanges;
    case kDocFileMerge:
      return band == kBandFile || band == kBandTabWidth || band == kBandChangesAndConflicts;
    case kDocFolderDiff:
      return band == kBandFolders || band == kBandFolderFilters;
    default:
      return band == kBandFile;
  }
}

}  // namespace plxmgui
