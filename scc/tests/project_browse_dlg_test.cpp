#include "project_browse_dlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "scripted_prompts.h"
#include "tree_paths.h"

namespace {

// $/ with Docs (working folder /w/Docs) and Website/images.
void FillSource(tvn::ProjectTree& tree) {
  tvn::ProjectTreeItem* root = tree.SetRoot("$/");
  root->AddChild("Docs")->Node().workingFolder = "/w/Docs";
  root->AddChild("Website")->AddChild("images");
}

template <class Control>
Control& Get(const QWidget& dialog, int id) {
  auto* control = widgets::FindControl<Control>(dialog, id);
  if (!control) throw std::runtime_error("no control " + std::to_string(id));
  return *control;
}

QTreeWidgetItem* Row(QTreeWidget& tree, const QString& text) {
  for (QTreeWidgetItemIterator it(&tree); *it; ++it)
    if ((*it)->text(0) == text) return *it;
  return nullptr;
}

class ProjectBrowseDlgTest : public ::testing::Test {
 protected:
  CProjectBrowseDlg::Inputs Inputs() {
    CProjectBrowseDlg::Inputs inputs;
    inputs.copyTree = [this](tvn::ProjectTree& target) { tvn::CopyProjectTree(source, target); };
    inputs.refreshTree = [this] {
      ++refreshes;
      return refreshSucceeds;
    };
    inputs.workingFolderEditable = true;
    inputs.newProjectAllowed = true;
    return inputs;
  }

  void SetUp() override { FillSource(source); }

  tvn::ProjectTree source;
  int refreshes = 0;
  bool refreshSucceeds = true;
};

TEST_F(ProjectBrowseDlgTest, ChoosingAProjectShowsItsPathAndWorkingFolder) {
  CProjectBrowseDlg dialog(Inputs());
  dialog.show();
  EXPECT_EQ(dialog.objectName(), "132");
  auto& tree = Get<QTreeWidget>(dialog, CProjectBrowseDlg::kIdTree);
  // Nothing chosen yet: the root is selected and its path shown.
  EXPECT_EQ(Get<QLabel>(dialog, CProjectBrowseDlg::kIdSelectedPath).text(), "$/");
  ASSERT_NE(Row(tree, "Docs"), nullptr);
  tree.setCurrentItem(Row(tree, "Docs"));
  EXPECT_EQ(Get<QLabel>(dialog, CProjectBrowseDlg::kIdSelectedPath).text(), "$/Docs");
  EXPECT_EQ(Get<QLineEdit>(dialog, CProjectBrowseDlg::kIdWorkingFolder).text(), "/w/Docs");
  Get<QLineEdit>(dialog, CProjectBrowseDlg::kIdProjectName).setText("Sub");
  Get<QPushButton>(dialog, TvnDialog::kIdOk).click();
  EXPECT_EQ(dialog.result(), TvnDialog::kIdOk);
  EXPECT_EQ(dialog.selectedPath, "$/Docs");
  EXPECT_EQ(dialog.projectName, "Sub");
  EXPECT_EQ(dialog.workingFolder, "/w/Docs");
  // The dialog worked on a copy.
  EXPECT_EQ(tvn::FindTreeItemByPath(source, "$/Docs")->Node().workingFolder, "/w/Docs");
}

TEST_F(ProjectBrowseDlgTest, FieldsTheCallerDoesNotAllowAreDisabled) {
  CProjectBrowseDlg::Inputs inputs = Inputs();
  inputs.workingFolderEditable = false;
  inputs.newProjectAllowed = false;
  inputs.workingFolder = "/given";
  CProjectBrowseDlg dialog(std::move(inputs));
  dialog.show();
  EXPECT_FALSE(Get<QLineEdit>(dialog, CProjectBrowseDlg::kIdWorkingFolder).isEnabled());
  EXPECT_FALSE(Get<QLineEdit>(dialog, CProjectBrowseDlg::kIdProjectName).isEnabled());
  EXPECT_EQ(Get<QLineEdit>(dialog, CProjectBrowseDlg::kIdWorkingFolder).text(), "/given");
}

TEST_F(ProjectBrowseDlgTest, RefreshCopiesTheNewTreeAndKeepsTheSelection) {
  CProjectBrowseDlg dialog(Inputs());
  dialog.show();
  auto& tree = Get<QTreeWidget>(dialog, CProjectBrowseDlg::kIdTree);
  tree.setCurrentItem(Row(tree, "images"));
  source.Root()->AddChild("Added");
  Get<QPushButton>(dialog, CProjectBrowseDlg::kIdRefresh).click();
  EXPECT_EQ(refreshes, 1);
  EXPECT_NE(Row(tree, "Added"), nullptr);
  EXPECT_EQ(Get<QLabel>(dialog, CProjectBrowseDlg::kIdSelectedPath).text(), "$/Website/images");
}

TEST_F(ProjectBrowseDlgTest, AFailedRefreshSaysSoAndKeepsTheTree) {
  tvntest::ScriptedPrompts prompts;
  prompts.ExpectMessage(kRefreshFailedText);
  refreshSucceeds = false;
  CProjectBrowseDlg dialog(Inputs());
  dialog.show();
  auto& tree = Get<QTreeWidget>(dialog, CProjectBrowseDlg::kIdTree);
  source.Root()->AddChild("Added");
  Get<QPushButton>(dialog, CProjectBrowseDlg::kIdRefresh).click();
  EXPECT_EQ(Row(tree, "Added"), nullptr);
  EXPECT_NE(Row(tree, "Docs"), nullptr);
  Get<QPushButton>(dialog, TvnDialog::kIdCancel).click();
  EXPECT_EQ(dialog.result(), TvnDialog::kIdCancel);
}

}  // namespace
