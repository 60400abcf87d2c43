#pragma once

#include <QString>

#include <array>

#include "plxmgui.h"

namespace plxmgui {

enum DocumentKind { kDocFileDiff = 102, kDocFileMerge = 103, kDocFolderDiff = 104 };

// What one main window shows: a comparison of two files, a merge of three or a comparison of two
// folders, with the panel descriptions it was opened from.
class Document {
 public:
  explicit Document(DocumentKind kind);

  DocumentKind Kind() const { return kind_; }
  bool IsFileDocument() const { return kind_ != kDocFolderDiff; }
  int NrPanels() const { return kind_ == kDocFileMerge ? 3 : 2; }
  bool IsValidPanelNr(int panel) const { return panel >= 0 && panel < NrPanels(); }
  // Descriptor `panel`, or an empty one (after an assertion) for a bad number.
  const PanelDescriptor& Panel(int panel) const;
  // Takes the descriptors of a new comparison: NrPanels() of them.
  void Open(const PanelDescriptor* const* panels);

  // The centre panel of a merge with a result path is saved to that path and so is writable,
  // whatever its descriptor says; any other panel follows its descriptor.
  bool IsReadOnly(int panel) const;
  // A path that does not fit a descriptor's field is the caller's to refuse; an empty one
  // clears the result path.
  void SetMergeResultPath(const QString& path) { mergeResultPath_ = path; }

  // 0 when the interface command (PLXMGUI_CMD_*) is enabled, 1 when it is not.
  int QueryCommand(int command) const;

 private:
  DocumentKind kind_;
  std::array<PanelDescriptor, 3> panels_{};
  QString mergeResultPath_;
};

}  // namespace plxmgui
