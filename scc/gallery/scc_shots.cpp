// The plug-in's windows with seeded data, for the gallery.
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include <memory>

#include "gallery_shot.h"
#include "list_ctrl_ex.h"
#include "project_browse_dlg.h"
#include "scc_app.h"
#include "scc_history_dlg.h"
#include "scc_options_dlg.h"
#include "scc_progress_dlg.h"
#include "status_search_dlg.h"
#include "update_bugs_dlg.h"

namespace {

tvn::HistoryRow HistoryRow(const char* version, const char* user, const char* date,
                           const char* comment, const char* label = "") {
  tvn::HistoryRow row;
  row.versionOrName = version;
  row.user = user;
  row.dateText = date;
  row.comment = comment;
  row.label = label;
  return row;
}

class NoHistoryHost : public scc::SccHistoryHost {
 public:
  bool PinFile(const std::string&) override { return false; }
  bool UnpinFile() override { return false; }
  void GetFileVersion(const std::string&) override {}
  void CompareVersions(const std::string&, const std::string&) override {}
};

class NoRowsHost : public SearchResultsHost {
 public:
  bool LocalFileExists(const std::string&, const std::string&) const override { return true; }
  bool HasWorkingFolder(const std::string&) const override { return true; }
  bool RunRowCommand(RowCommand, const std::vector<Row>&) override { return false; }
};

std::unique_ptr<QWidget> History() {
  scc::CSccHistoryDlg::Inputs inputs;
  inputs.file = "index.html";
  inputs.rows = {HistoryRow("3", "alice", "11/24/2026 10:15", "footer"),
                 HistoryRow("", "alice", "11/23/2026 16:40", "", "Release 1.0"),
                 HistoryRow("2", "bob", "11/22/2026 09:05", "friendlier greeting"),
                 HistoryRow("1", "alice", "11/21/2026 14:30", "first page")};
  inputs.pinnedVersion = 2;
  static NoHistoryHost host;
  auto dialog = std::make_unique<scc::CSccHistoryDlg>(std::move(inputs), host);
  dialog->show();
  dialog->List()->setCurrentItem(dialog->List()->topLevelItem(2));
  return dialog;
}

std::unique_ptr<QWidget> UpdateBugs() {
  auto dialog = std::make_unique<scc::CUpdateBugsDlg>([] { return std::nullopt; });
  dialog->show();
  dialog->GetControl<QLineEdit>(scc::CUpdateBugsDlg::kIdBugIds)->setText("1,2");
  return dialog;
}

// The sheet on page `index`, with an application of its own whose settings live in a file
// that is never written.
std::unique_ptr<QWidget> OptionsPage(int index) {
  const std::string folder = QDir::tempPath().toStdString();
  auto app = std::make_unique<scc::CSccApp>(
      scc::SccAppFiles{folder + "/tvn-gallery-scc-options.reg", folder + "/tvn-gallery-scc-keys"});
  app->settings.diffProgram = "/usr/local/bin/compare-files";
  app->settings.proxy = "proxy.example";
  app->settings.proxyPort = 3128;
  struct Sheet : scc_options::COptionsDlg {
    explicit Sheet(std::unique_ptr<scc::CSccApp> owned)
        : COptionsDlg(*owned, {}), app(std::move(owned)) {}
    std::unique_ptr<scc::CSccApp> app;
  };
  auto sheet = std::make_unique<Sheet>(std::move(app));
  sheet->findChild<QTabWidget*>()->setCurrentIndex(index);
  sheet->show();
  return sheet;
}

std::unique_ptr<QWidget> MergeList() {
  CSearchResultsDlg::Inputs inputs;
  inputs.hits = {{"$/Docs", "guide.txt", "", 11}, {"$/Website", "index.html", "", 8},
                 {"$/", "readme.txt", "", 2}};
  inputs.status = "Needs Merge";
  inputs.criteriaText = "Needs Merge";
  inputs.commands = CSearchResultsDlg::Commands::MergeOnly;
  static NoRowsHost host;
  auto dialog = std::make_unique<CSearchResultsDlg>(std::move(inputs), host);
  dialog->setAttribute(Qt::WA_DeleteOnClose, false);
  dialog->show();
  dialog->List()->setCurrentItem(dialog->List()->topLevelItem(0));
  return dialog;
}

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
    {"scc-138-history", History},
    {"scc-136-update-bugs", UpdateBugs},
    {"scc-options-159-general", [] { return OptionsPage(0); }},
    {"scc-options-160-view", [] { return OptionsPage(1); }},
    {"scc-options-161-file", [] { return OptionsPage(2); }},
    {"scc-options-168-proxy", [] { return OptionsPage(3); }},
    {"scc-options-172-programs", [] { return OptionsPage(4); }},
    {"scc-171-merge-list", MergeList},
    {"scc-133-progress", ProgressBox},
};

}  // namespace
