#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "add_files_comment_dlg.h"
#include "add_files_dlg.h"
#include "add_folder_dlg.h"
#include "dialog_test_support.h"
#include "file_group_filter.h"
#include "scripted_prompts.h"

namespace {

using namespace dialogtest;

TEST(FileGroupFilter, SuffixesCompareExactlyAndStarDotStarTakesAll)
{
    struct Case {
        const char *filter, *name;
        bool listed;
    } cases[] = {
        {"C++ (*.cpp; *.c; *.h)", "x.h", true},    {"C++ (*.cpp; *.c; *.h)", "x.hpp", false},
        {"C++ (*.cpp; *.c; *.h)", "x.H", false},   {"C++ (*.cpp; *.c; *.h)", "a.c", true},
        {"所有文件(*.*)", "README", true},         {"Visual Test(*.mst;*.inc)", "t.INC", false},
        {"Visual Test(*.mst;*.inc)", "t.inc", true}, {"no patterns", "x", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MatchesFilter(c.name, FilterPatterns(c.filter)), c.listed) << c.filter << " " << c.name;
    EXPECT_EQ(FileGroupItems(" 所有文件(*.*), ,Java(*.java)"),
              (std::vector<std::string>{"所有文件(*.*)", "Java(*.java)"}));
}

class AddFilesDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = std::string(std::getenv("TMPDIR")) + "/add-XXXXXX";
        root = mkdtemp(pattern.data());
        work = root + "/work";
        mkdir(work.c_str(), 0700);
        mkdir((work + "/sub").c_str(), 0700);
        mkdir((work + "/sub/deeper").c_str(), 0700);
        mkdir((work + "/leaf").c_str(), 0700);
        for (const char *name : {"main.cpp", "MAIN.CPP2", "util.h", "notes.txt", "Old.cpp"})
            std::ofstream(work + "/" + name) << name;
    }

    CAddFilesDlg::Inputs Inputs() const
    {
        return {.workingFolder = work,
                .fileTypes = "C++(*.cpp;*.h), 所有文件(*.*)",
                .projectFiles = {"old.CPP"}};
    }

    static QStringList Names(const QListWidget &list)
    {
        QStringList names;
        for (int i = 0; i < list.count(); ++i)
            names << list.item(i)->text();
        return names;
    }

    std::string root, work;
};

TEST_F(AddFilesDlgTest, OpensOnTheWorkingFolderAndFiltersByGroupAndProject)
{
    CAddFilesDlg dialog(Inputs());
    Open(dialog);
    auto &tree = Get<QTreeWidget>(dialog, CAddFilesDlg::kIdFolders);
    ASSERT_NE(tree.currentItem(), nullptr);
    EXPECT_EQ(CAddFilesDlg::RowPath(tree.currentItem()), work);
    auto &files = Get<QListWidget>(dialog, CAddFilesDlg::kIdFiles);
    // Old.cpp is already in the project (any case); MAIN.CPP2 does not end in ".cpp".
    EXPECT_EQ(Names(files), (QStringList{"main.cpp", "util.h"}));
    Get<QComboBox>(dialog, CAddFilesDlg::kIdFileType).setCurrentIndex(1);
    EXPECT_EQ(Names(files), (QStringList{"MAIN.CPP2", "main.cpp", "notes.txt", "util.h"}));

    // Lazy tree: "sub" has a sub-folder and can open; "leaf" has none and shows no children.
    QTreeWidgetItem *current = tree.currentItem();
    for (int i = 0; i < current->childCount(); ++i) {
        QTreeWidgetItem *child = current->child(i);
        child->setExpanded(true);
        if (child->text(0) == "leaf") {
            EXPECT_EQ(child->childCount(), 0);
            EXPECT_FALSE(child->isExpanded());
        } else {
            ASSERT_EQ(child->childCount(), 1) << Bytes(child->text(0)) << " " << CAddFilesDlg::RowPath(child);
            EXPECT_EQ(child->child(0)->text(0), "deeper");
        }
    }
}

TEST_F(AddFilesDlgTest, AddRemoveAndOkWithTheCommentGiveFullPathsInListOrder)
{
    CAddFilesDlg dialog(Inputs());
    Open(dialog);
    auto &files = Get<QListWidget>(dialog, CAddFilesDlg::kIdFiles);
    auto &toAdd = Get<QListWidget>(dialog, CAddFilesDlg::kIdToAdd);
    files.item(1)->setSelected(true);  // util.h
    files.item(0)->setSelected(true);  // main.cpp
    Press(dialog, CAddFilesDlg::kIdAdd);
    EXPECT_TRUE(files.count() == 0);
    EXPECT_FALSE(Get<QWidget>(dialog, CAddFilesDlg::kIdAdd).isEnabled());
    ASSERT_EQ(toAdd.count(), 2);
    toAdd.item(0)->setSelected(true);
    const QString removed = toAdd.item(0)->text();
    Press(dialog, CAddFilesDlg::kIdRemove);
    EXPECT_EQ(Names(files), (QStringList{removed}));
    Get<QAbstractButton>(dialog, CAddFilesDlg::kIdCheckOutAfter).setChecked(true);

    tvntest::ScriptedPrompts prompts;
    prompts.ExpectDialog(CAddFilesCommentDlg::kTemplateId, [](QDialog &comment) {
        Get<QPlainTextEdit>(comment, CAddFilesCommentDlg::kIdComment).setPlainText("first");
        PressOk(comment);
        return comment.result();
    });
    PressOk(dialog);
    EXPECT_TRUE(EndedWithOk(dialog));
    ASSERT_EQ(dialog.files.size(), 1u);
    EXPECT_EQ(dialog.files[0], work + "/" + Bytes(Names(toAdd).front()));
    EXPECT_EQ(dialog.comment, "first");
    EXPECT_TRUE(dialog.checkOutAfterAdding);
}

TEST_F(AddFilesDlgTest, OkWithNothingChosenOffersTheFolderAndItsCancelKeepsTheBrowser)
{
    CAddFilesDlg dialog(Inputs());
    Open(dialog);
    tvntest::ScriptedPrompts prompts;
    prompts.ExpectDialog(CAddFolderDlg::kTemplateId, [this](QDialog &folder) {
        folder.show();
        EXPECT_EQ(Bytes(folder.windowTitle()), "添加目录: " + work);
        folder.reject();
        return folder.result();
    });
    prompts.ExpectDialog(CAddFolderDlg::kTemplateId, [](QDialog &folder) {
        Get<QAbstractButton>(folder, CAddFolderDlg::kIdRecursive).setChecked(true);
        Get<QPlainTextEdit>(folder, CAddFolderDlg::kIdComment).setPlainText("all of it");
        PressOk(folder);
        return folder.result();
    });
    PressOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
    PressOk(dialog);
    EXPECT_TRUE(EndedWithOk(dialog));
    EXPECT_EQ(dialog.folderPath, work);
    EXPECT_TRUE(dialog.recursive);
    EXPECT_EQ(dialog.comment, "all of it");
    EXPECT_TRUE(dialog.files.empty());
}

}  // namespace
