// The plug-in's windows with seeded data, for the gallery.
#include <QTreeWidget>

#include <memory>

#include "gallery_shot.h"
#include "project_browse_dlg.h"
#include "scc_progress_dlg.h"

namespace {

std::unique_ptr<QWidget> ProjectBrowse() {
  auto source = std::make_shared<tvn::ProjectTree>();
  tvn::ProjectTreeItem* root = source->SetRoot("$/");
  root->AddChild("Docs")->Node().workingFolder = "/home/alice/work/Docs";
  root->AddChild("Library")->AddChild("src");
  root->AddChild("Website")->AddChild("images");
  CProjectBrowseDlg::Inputs inputs;
  inputs.copyTree = [source](tvn::ProjectTree& target) { tvn::CopyProjectTree(*source, target); };
  inputs.refreshTree = [] { return true; };
  inputs.projectName = "Manual";
  inputs.workingFolderEditable = true;
  inputs.newProjectAllowed = true;
  auto dialog = std::make_unique<CProjectBrowseDlg>(std::move(inputs));
  dialog->show();
  auto* tree = widgets::FindControl<QTreeWidget>(*dialog, CProjectBrowseDlg::kIdTree);
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    (*it)->setExpanded(true);
    if ((*it)->text(0) == "Docs") tree->setCurrentItem(*it);
  }
  return dialog;
}

std::unique_ptr<QWidget> ProgressBox() {
  auto box = std::make_unique<scc::CSccProgressDlg>("Telvane\n\n正在签出文件...");
  box->show();
  return box;
}

const gallery::ShotRegistration shots[] = {
    {"scc-132-project-browse", ProjectBrowse},
    {"scc-133-progress", ProgressBox},
};

}  // namespace
