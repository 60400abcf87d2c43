#include "plxmgui_doc_folder.h"

#include "plxmgui_assert.h"
#include "plxmgui_commands.h"
#include "plxmgui_document_host.h"
#include "plxmgui_engine_settings.h"
#include "plxmgui_folder_view.h"
#include "plxmgui_global_props.h"
#include "plxmgui_panel_descriptor.h"
#include "plxmgui_wait_cursor.h"

namespace plxmgui {

FolderDocument::FolderDocument(DocumentHost& host, QWidget* body)
    : Document(kDocFolderDiff), host_(host), body_(body) {}

FolderDocument::~FolderDocument() { DestroyEngine(); }

void FolderDocument::DestroyEngine() {
  view_.reset();
  if (folderdiff_) svn_error_clear(plxcore_folderdiff_destroy(folderdiff_));
  folderdiff_ = nullptr;
}

int FolderDocument::Open(const PanelDescriptor* const* panels) {
  DestroyEngine();
  const FolderFilters filters = FolderFiltersOf(Props());
  const WaitCursor wait;
  svn_error_t* error = plxcore_folderdiff_create(
      &folderdiff_, PathOf(*panels[0]).toUtf8().constData(), PathOf(*panels[1]).toUtf8().constData(),
      filters.suffixes.c_str(), filters.folders.c_str(), CoreFlags(host_.WindowSettings()));
  if (error) {
    svn_error_clear(error);
    DestroyEngine();
    return PLXMGUI_LOAD_FAILED;
  }
  TakePanels(panels);
  view_ = std::make_unique<FolderView>(body_, folderdiff_, host_, Panel(0), Panel(1));
  return PLXMGUI_OK;
}

int FolderDocument::QueryCommand(int command) const {
  PLXMGUI_ASSERT(command >= PLXMGUI_CMD_CUT && command <= PLXMGUI_CMD_LAST);
  return command == PLXMGUI_CMD_RELOAD || command == PLXMGUI_CMD_OPTIONS ? 0 : 1;
}

void FolderDocument::DoCommand(int code) {
  switch (code) {
    case kCmdOptionsChanged: {
      const FolderFilters filters = FolderFiltersOf(Props());
      const WaitCursor wait;
      if (folderdiff_)
        svn_error_clear(plxcore_folderdiff_set_filters(folderdiff_, filters.suffixes.c_str(),
                                                       filters.folders.c_str()));
      if (view_) {
        if (Props().WasChanged(FileDisplay_TextSize)) view_->ApplyFonts();
        view_->Fill();
      }
      break;
    }
    case kCmdOpenPair:
      if (view_) view_->OpenSelected();
      break;
    case kCmdHideIdentical:
    case kCmdHideSingletons:
    case kCmdHideFolders:
      // The window's switch changed: the same result, other rows shown.
      if (view_) view_->Fill();
      break;
    case kCmdReload:
    case kCmdOptions:
      break;  // the main window's
    default:
      PLXMGUI_ASSERT(!"a command the folder document does not take");
      break;
  }
}

}  // namespace plxmgui
