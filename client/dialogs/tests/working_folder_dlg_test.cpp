#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialog_test_support.h"
#include "platform/file_attributes.h"
#include "scripted_prompts.h"
#include "working_folder_dlg.h"

namespace {

using namespace dialogtest;

class WorkingFolderDlg : public ::testing::Test
{
protected:
    WorkingFolderDlg()
    {
        std::filesystem::create_directories(Root() + "/work/src/deep");
        std::filesystem::create_directories(Root() + "/empty");
    }
    std::string Root() const { return dir.path().toStdString(); }

    QTemporaryDir dir;
    tvntest::ScriptedPrompts prompts;
};

TEST_F(WorkingFolderDlg, OpensAtTheInitialFolderAndFillsTheTreeOnlyAsFarAsOpened)
{
    CWorkingFolderDlg dialog(Root() + "/work/src", nullptr, {"/", Root()});
    dialog.show();
    auto &drives = Get<QComboBox>(dialog, CWorkingFolderDlg::kIdDrive);
    EXPECT_EQ(drives.currentIndex(), 1) << "the root that holds the folder";
    auto &tree = Get<QTreeWidget>(dialog, CWorkingFolderDlg::kIdTree);
    ASSERT_NE(tree.currentItem(), nullptr);
    EXPECT_EQ(tree.currentItem()->text(0), "src");
    EXPECT_EQ(Bytes(Get<QLineEdit>(dialog, CWorkingFolderDlg::kIdName).text()), Root() + "/work/src");
    // src has a sub-folder: one placeholder until it is opened; "empty" shows no mark at all.
    EXPECT_EQ(tree.currentItem()->childCount(), 1);
    const QTreeWidgetItem *root = tree.topLevelItem(0);
    const QTreeWidgetItem *empty = nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->text(0) == "empty")
            empty = root->child(i);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->childCount(), 0);
    tree.currentItem()->setExpanded(true);
    ASSERT_EQ(tree.currentItem()->childCount(), 1);
    EXPECT_EQ(tree.currentItem()->child(0)->text(0), "deep");
    tree.setCurrentItem(tree.currentItem()->child(0));
    EXPECT_EQ(Bytes(Get<QLineEdit>(dialog, CWorkingFolderDlg::kIdName).text()), Root() + "/work/src/deep");
}

TEST_F(WorkingFolderDlg, OkCutsOneSeparatorAndAsksBeforeCreatingAMissingFolder)
{
    const std::string missing = Root() + "/new/level";
    CWorkingFolderDlg dialog("", nullptr, {"/", Root()});
    dialog.show();
    auto &name = Get<QLineEdit>(dialog, CWorkingFolderDlg::kIdName);
    name.setText(QString::fromStdString(missing + "/"));
    prompts.ExpectMessage(missing + ": 目录不存在.  是否创建?", ui::IdNo);
    PressOk(dialog);
    EXPECT_TRUE(dialog.isVisible()) << "No keeps the dialog open";
    EXPECT_EQ(Bytes(name.text()), missing);
    EXPECT_FALSE(platform::IsFolder(missing));

    prompts.ExpectMessage(missing + ": 目录不存在.  是否创建?", ui::IdYes);
    PressOk(dialog);
    EXPECT_TRUE(EndedWithOk(dialog));
    EXPECT_EQ(dialog.chosenFolder, missing);
    EXPECT_TRUE(platform::IsFolder(missing)) << "every missing level was made";
}

TEST_F(WorkingFolderDlg, RootKeepsItsSlashEmptyMeansNoneAndRelativeIsRefused)
{
    {
        CWorkingFolderDlg dialog("/", nullptr, {"/"});
        dialog.show();
        PressOk(dialog);
        EXPECT_TRUE(EndedWithOk(dialog));
        EXPECT_EQ(dialog.chosenFolder, "/");
    }
    {
        CWorkingFolderDlg dialog("", nullptr, {"/"});
        dialog.show();
        EXPECT_EQ(Bytes(Get<QLineEdit>(dialog, CWorkingFolderDlg::kIdName).text()), "/")
            << "without a folder the selected root is offered";
        Get<QLineEdit>(dialog, CWorkingFolderDlg::kIdName).clear();
        PressOk(dialog);
        EXPECT_TRUE(EndedWithOk(dialog));
        EXPECT_EQ(dialog.chosenFolder, "");
    }
    CWorkingFolderDlg dialog("", nullptr, {"/"});
    dialog.show();
    Get<QLineEdit>(dialog, CWorkingFolderDlg::kIdName).setText("work/here");
    prompts.ExpectMessage("work/here: 无法创建目录.");
    PressOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
