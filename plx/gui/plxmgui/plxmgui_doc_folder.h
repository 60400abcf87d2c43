#pragma once

#include <memory>

#include "plxcore.h"
#include "plxmgui_document.h"

class QWidget;

namespace plxmgui {

class DocumentHost;
class FolderView;

// A comparison of two folders over the engine's folder comparison, shown by a folder view in the
// body.
class FolderDocument : public Document {
 public:
  FolderDocument(DocumentHost& host, QWidget* body);
  ~FolderDocument() override;

  // A folder comparison that cannot be made fails without a message.
  int Open(const PanelDescriptor* const* panels) override;
  int QueryCommand(int command) const override;
  void DoCommand(int code) override;
  FolderView* View() const { return view_.get(); }

 private:
  void DestroyEngine();

  DocumentHost& host_;
  QWidget* body_;
  PLX_FOLDERDIFF* folderdiff_ = nullptr;
  std::unique_ptr<FolderView> view_;
};

}  // namespace plxmgui
