#pragma once

#include <QWidget>

#include <memory>

#include "plxmgui.h"
#include "plxmgui_document.h"

namespace plxmgui {

class DocumentHost;

// The part of a main window between its bars: owns the current document, at most one.
class Body : public QWidget {
 public:
  Body(QWidget* parent, DocumentHost& host);
  ~Body() override;

  Document* CurrentDocument() const { return document_.get(); }

  // Each returns 0 when the comparison opened; a file descriptor whose read-only byte is 0 takes
  // the file's read-only attribute (1 as well when the attributes cannot be read). A file
  // document with unsaved changes first offers them for saving; a cancel (5) or a failed save
  // leaves it as it was. A failed load leaves no document.
  int OpenDiff(PanelDescriptor* left, PanelDescriptor* right);
  int OpenMerge(PanelDescriptor* left, PanelDescriptor* centre, PanelDescriptor* right);
  int OpenFolders(PanelDescriptor* left, PanelDescriptor* right);
  // Opens the current document's comparison again from its descriptors; nothing without one.
  int Reload();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int Open(DocumentKind kind, PanelDescriptor* const* panels);

  DocumentHost& host_;
  std::unique_ptr<Document> document_;
};

}  // namespace plxmgui
