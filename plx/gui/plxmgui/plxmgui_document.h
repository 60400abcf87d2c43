#pragma once

#include <array>

#include "plxmgui.h"

namespace plxmgui {

enum DocumentKind { kDocFileDiff = 102, kDocFileMerge = 103, kDocFolderDiff = 104 };

// What one main window shows: a comparison of two files, a merge of three or a comparison of two
// folders, with the panel descriptions it was opened from. A document of the same kind is reused
// for the next comparison.
class Document {
 public:
  explicit Document(DocumentKind kind) : kind_(kind) {}
  virtual ~Document() = default;
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  DocumentKind Kind() const { return kind_; }
  bool IsFileDocument() const { return kind_ != kDocFolderDiff; }
  int NrPanels() const { return kind_ == kDocFileMerge ? 3 : 2; }
  bool IsValidPanelNr(int panel) const { return panel >= 0 && panel < NrPanels(); }
  // Descriptor `panel`, or an empty one (after an assertion) for a bad number.
  const PanelDescriptor& Panel(int panel) const;

  // Loads the comparison of NrPanels() descriptors; 0 on success, else the load's result (the
  // document then holds no comparison and is dropped by its body).
  virtual int Open(const PanelDescriptor* const* panels) = 0;
  // 0 when the interface command (PLXMGUI_CMD_*) is enabled, 1 when it is not.
  virtual int QueryCommand(int command) const = 0;
  // A window command code (plxmgui_commands.h).
  virtual void DoCommand(int code) = 0;
  // Offers every modified panel for saving, in panel order: 0 when all were handled, 5 when the
  // user cancelled, or the failed save's result.
  virtual int QuerySaveAll() { return PLXMGUI_OK; }

 protected:
  void TakePanels(const PanelDescriptor* const* panels);
  PanelDescriptor& MutablePanel(int panel);

 private:
  DocumentKind kind_;
  std::array<PanelDescriptor, 3> panels_{};
};

}  // namespace plxmgui
