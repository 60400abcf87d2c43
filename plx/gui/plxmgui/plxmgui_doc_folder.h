#pragma once

#include "plxcore.h"
#include "plxmgui_document.h"

namespace plxmgui {

class DocumentHost;

// A comparison of two folders over the engine's folder comparison.
class FolderDocument : public Document {
 public:
  explicit FolderDocument(DocumentHost& host);
  ~FolderDocument() override;

  // A folder comparison that cannot be made fails without a message.
  int Open(const PanelDescriptor* const* panels) override;
  int QueryCommand(int command) const override;
  void DoCommand(int code) override;

 private:
  void DestroyEngine();

  DocumentHost& host_;
  PLX_FOLDERDIFF* folderdiff_ = nullptr;
};

}  // namespace plxmgui
