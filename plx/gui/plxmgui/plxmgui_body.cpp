#include "plxmgui_body.h"

#include <new>

#include "platform/file_attributes.h"
#include "plxmgui_doc_files.h"
#include "plxmgui_doc_folder.h"
#include "plxmgui_document_host.h"
#include "plxmgui_panel_descriptor.h"

namespace plxmgui {

namespace {

constexpr int kViewInset = 4;

void TakeReadOnlyFromFile(PanelDescriptor& descriptor) {
  if (descriptor.readOnly != 0) return;
  const std::string path = PathOf(descriptor).toStdString();
  descriptor.readOnly = !platform::FileExists(path) || platform::IsReadOnly(path) ? 1 : 0;
}

}  // namespace

Body::Body(QWidget* parent, DocumentHost& host) : QWidget(parent), host_(host) {
  setObjectName(QStringLiteral("101"));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
}

Body::~Body() = default;

void Body::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The document's view, the body's one child, keeps its inset.
  for (QWidget* view : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    view->setGeometry(rect().adjusted(kViewInset, kViewInset, -kViewInset, -kViewInset));
}

int Body::OpenDiff(PanelDescriptor* left, PanelDescriptor* right) {
  PanelDescriptor* panels[] = {left, right};
  return Open(kDocFileDiff, panels);
}

int Body::OpenMerge(PanelDescriptor* left, PanelDescriptor* centre, PanelDescriptor* right) {
  PanelDescriptor* panels[] = {left, centre, right};
  return Open(kDocFileMerge, panels);
}

int Body::OpenFolders(PanelDescriptor* left, PanelDescriptor* right) {
  PanelDescriptor* panels[] = {left, right};
  return Open(kDocFolderDiff, panels);
}

int Body::Reload() {
  if (!document_) return PLXMGUI_OK;
  std::array<PanelDescriptor, 3> panels{};
  for (int panel = 0; panel < document_->NrPanels(); ++panel) panels[panel] = document_->Panel(panel);
  PanelDescriptor* pointers[] = {&panels[0], &panels[1], &panels[2]};
  return Open(document_->Kind(), pointers);
}

int Body::Open(DocumentKind kind, PanelDescriptor* const* panels) {
  const int count = kind == kDocFileMerge ? 3 : 2;
  if (kind != kDocFolderDiff)
    for (int panel = 0; panel < count; ++panel) TakeReadOnlyFromFile(*panels[panel]);
  if (document_ && document_->IsFileDocument())
    if (const int result = document_->QuerySaveAll()) return result;
  if (document_ && document_->Kind() != kind) document_.reset();
  if (!document_) {
    try {
      if (kind == kDocFolderDiff)
        document_ = std::make_unique<FolderDocument>(host_, this);
      else
        document_ = std::make_unique<FileDocument>(kind, host_, this);
    } catch (const std::bad_alloc&) {
      return PLXMGUI_NO_MEMORY;
    }
  }
  const int result = document_->Open(panels);
  if (result != PLXMGUI_OK) document_.reset();
  host_.ShowDocumentKind(document_ ? document_->Kind() : 0);
  return result;
}

}  // namespace plxmgui
