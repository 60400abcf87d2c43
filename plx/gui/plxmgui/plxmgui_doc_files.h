#pragma once

#include <QString>

#include <memory>

class QWidget;

#include "plxcore.h"
#include "plxmgui_change_menu.h"
#include "plxmgui_document.h"

namespace plxmgui {

class DocumentHost;
class FileView;

// A comparison of two files or a merge of three, over the engine's object. In a merge the left
// panel shows MODIFIED, the centre ORIGINAL (which is edited into the merge result) and the right
// LATEST. Whether a panel is modified is asked of the engine, which tracks it through undo.
class FileDocument : public Document {
 public:
  // The view goes into `body` with every successful load.
  FileDocument(DocumentKind kind, DocumentHost& host, QWidget* body);
  ~FileDocument() override;

  int Open(const PanelDescriptor* const* panels) override;
  int QueryCommand(int command) const override;
  void DoCommand(int code) override;
  int QuerySaveAll() override;

  PLX_PLX* Engine() const { return plx_; }
  // The comparison's panes; null before a successful load.
  FileView* View() const { return view_.get(); }
  int PanelToDocNdx(int panel) const;
  int DocNdxToPanel(int ndx) const;
  // The panel's default title: "Left Panel", "Center Panel" or "Right Panel".
  QString PanelTitle(int panel) const;

  // The panel commands act on; until a pane has the focus, the merge result's or the first.
  int CurrentPanel() const { return currentPanel_; }
  void SetCurrentPanel(int panel);

  // The centre panel of a merge with a result path is saved to that path and so is writable,
  // whatever its descriptor says; any other panel follows its descriptor.
  bool IsReadOnly(int panel) const;
  bool IsModified(int panel) const;
  bool IsDocReadOnly(int ndx) const { return IsReadOnly(DocNdxToPanel(ndx)); }
  // Empty clears it; the caller refuses a path longer than a descriptor's field.
  // The centre panel's indicator bar follows, as the path decides whether it is read-only.
  void SetMergeResultPath(const QString& path);
  bool CanAutoMerge() const;

  // Each returns 0 when saved, 5 when cancelled, 7 after a failed save's message. A read-only
  // panel is never written over: saving it asks for a new name.
  int SavePanel(int panel);
  int SavePanelAs(int panel);
  int QuerySavePanel(int panel);
  // Saves every writable panel, modified or not; the last failure, else 0.
  int SaveAll();
  // Applies every change that is not a conflict to the merge result, as one undoable step, and
  // shows what it did.
  void AutoMergeAll();

  // The change menu's request for a click on change side ndx, towards ndxOther.
  ChangeMenuRequest MenuRequest(int ndx, int ndxOther, std::uint32_t markWord) const;
  // Runs a change menu item for the change with begin mark `mark` of document ndx.
  void DoContextCommand(int item, int ndx, int ndxDst, apr_int64_t mark);
  // Puts the change's text on the clipboard, every line ended by CR LF.
  void CopyChange(int ndx, apr_int64_t mark);

 private:
  int Load(const PanelDescriptor* const* panels);
  // Files that do not differ at all get a notice saying so, naming what was ignored.
  void SayWhenIdentical() const;
  void DestroyEngine();
  bool Flag(svn_error_t* (*query)(PLX_PLX*, int*)) const;
  // Writes document ndx to path; false after the engine refused.
  bool Write(int ndx, const QString& path);

  DocumentHost& host_;
  QWidget* body_;
  PLX_PLX* plx_ = nullptr;
  // Declared after the engine so that it goes first: its panes unregister from the engine.
  std::unique_ptr<FileView> view_;
  QString mergeResultPath_;
  int currentPanel_;
};

}  // namespace plxmgui
