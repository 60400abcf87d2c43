#pragma once

#include <vector>

namespace plxmgui {

// The toolbar images: the tool's own drawings, and the platform's standard images.
enum class ToolImage {
  kReload, kNextChange, kPrevChange, kTab2, kTab4, kTab8, kMergeAll, kModified, kReadOnly,
  kHideIdentical, kHideSingletons, kNextConflict, kPrevConflict, kHideFolders,
  kStandardSave, kStandardCopy, kStandardUndo, kStandardRedo, kStandardOpen, kStandardProperties,
};

enum class ToolStyle { kButton, kSeparator, kCheck, kCheckGroup };

struct ToolButton {
  int command = 0;  // a window command code; 0 for a separator
  ToolImage image = ToolImage::kReload;
  ToolStyle style = ToolStyle::kButton;
  bool enabled = true;
};

// The main window's bands, by index from the first band's id.
enum ToolBand {
  kBandFile,
  kBandTabWidth,
  kBandChanges,
  kBandChangesAndConflicts,
  kBandFolders,
  kBandFolderFilters,
  kBandCount
};
inline constexpr int kFirstBandId = 106;

const std::vector<ToolButton>& BandButtons(int band);
// Whether the band shows with a document of that kind (0: none); with none only the file band.
bool BandShownFor(int band, int documentKind);

}  // namespace plxmgui
