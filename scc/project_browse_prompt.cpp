#include "project_browse_prompt.h"

#include <mutex>

#include "platform/prompts.h"
#include "project_browse_dlg.h"
#include "scc_app.h"
#include "scc_session.h"

namespace scc {

std::optional<ProjectBrowseAnswer> AskProjectBrowse(CSccApp& app, CSccContext& context,
                                                    const ProjectBrowseRequest& request) {
  CProjectBrowseDlg::Inputs inputs;
  inputs.copyTree = [&app](tvn::ProjectTree& target) {
    std::lock_guard<std::recursive_timed_mutex> lock(app.GlobalLock());
    tvn::CopyProjectTree(app.Session().Tree(), target);
  };
  inputs.refreshTree = [&app, &context] {
    std::lock_guard<std::recursive_timed_mutex> lock(app.GlobalLock());
    return app.Session().DownloadProjectTree(&context, true) == kOk;
  };
  inputs.projectName = request.projectName;
  inputs.workingFolder = request.workingFolder;
  inputs.workingFolderEditable = request.workingFolderEditable;
  inputs.newProjectAllowed = request.newProjectAllowed;
  std::optional<ProjectBrowseAnswer> answer;
  app.Ui().Run([&] {
    CProjectBrowseDlg dialog(std::move(inputs));
    if (ui::CurrentPrompts().RunModal(dialog) != ui::IdOk) return;
    answer = ProjectBrowseAnswer{dialog.selectedPath, dialog.projectName, dialog.workingFolder};
  });
  return answer;
}

}  // namespace scc
