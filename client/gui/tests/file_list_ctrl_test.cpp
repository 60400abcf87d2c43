// The file list without a server: status words, sorting and column visibility kept in the
// settings, rows of files that went away, and the progress strip's text.
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

#include "cfile_list_ctrl.h"
#include "client_settings.h"
#include "file_view.h"
#include "local_time.h"
#include "platform/file_attributes.h"
#include "platform/protected_data.h"
#include "platform/settings_store.h"
#include "project_node.h"

namespace {

class FileListCtrlTest : public ::testing::Test
{
protected:
    FileListCtrlTest() { settings.LoadSettings(); }

    // A working copy whose recorded time is its own (untouched) or an older one (changed).
    tvn::FileEntry *AddFile(const std::string &name, int local, int server, bool onDisk, bool touched)
    {
        tvn::FileEntry *entry = node.FindOrAddFile(name);
        entry->localVersion = local;
        entry->serverVersion = server;
        entry->serverDate = 1700000000 + server;
        const std::string path = folder + "/" + name;
        if (onDisk) {
            std::ofstream(path) << name;
            platform::SetLastWriteTime(path, 1600000000);
            entry->localTime = tvn::GetFileModTime(path);
            if (touched)
                platform::SetLastWriteTime(path, 1600000500);
        }
        return entry;
    }

    std::string Cell(CFileListCtrl &list, const std::string &name, int column)
    {
        QTreeWidgetItem *row = list.FindRow(name);
        return row ? row->text(column).toStdString() : "<no row>";
    }

    QTemporaryDir dir;
    std::string folder = dir.path().toStdString();
    platform::SettingsStore store{dir.filePath("HKEY_CURRENT_USER.reg").toStdString()};
    platform::ProtectedData protection{dir.filePath("keys").toStdString()};
    ClientSettings settings{store, protection};
    tvn::ProjectNode node;
    const CFileListCtrl::RowContext context{folder, "$/p", "alice"};
};

TEST_F(FileListCtrlTest, EveryStatusWordAndTheCellsOfAMissingCopy)
{
    AddFile("current.txt", 2, 2, true, false);
    AddFile("old.txt", 1, 2, true, false);
    AddFile("merge.txt", 1, 2, true, true);
    AddFile("newer.txt", 3, 2, true, false);
    AddFile("renegade.txt", 2, 2, true, true);
    tvn::FileEntry *edited = AddFile("edited.txt", 2, 2, true, true);
    edited->checkedOutBy = "alice";
    edited->checkedOutProject = "$/p";
    AddFile("unknown.txt", -1, 2, true, false);
    AddFile("missing.txt", 2, 2, false, false);
    CFileListCtrl list(settings);
    list.FillFromProject(node, context);

    const struct {
        const char *name, *status;
    } expected[] = {
        {"current.txt", ""}, {"old.txt", "Old"}, {"merge.txt", "须合并"}, {"newer.txt", "新"},
        {"renegade.txt", "Renegade"}, {"edited.txt", "编辑"}, {"unknown.txt", "未知"}, {"missing.txt", "遗失"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(Cell(list, e.name, CFileListCtrl::kStatus), e.status) << e.name;
    EXPECT_EQ(Cell(list, "edited.txt", CFileListCtrl::kUser), "alice");
    EXPECT_EQ(Cell(list, "old.txt", CFileListCtrl::kLocalVersion), "1");
    EXPECT_EQ(Cell(list, "old.txt", CFileListCtrl::kRemoteVersion), "2");
    EXPECT_NE(Cell(list, "old.txt", CFileListCtrl::kLocalDate), "");
    EXPECT_EQ(Cell(list, "missing.txt", CFileListCtrl::kLocalDate), "");
    EXPECT_EQ(Cell(list, "missing.txt", CFileListCtrl::kLocalVersion), "");
    EXPECT_EQ(Cell(list, "unknown.txt", CFileListCtrl::kLocalVersion), "") << "-1 is not shown";

    // A new fill of a node without some files drops their rows.
    node.RemoveFile(node.FindFile("old.txt"));
    list.FillFromProject(node, context);
    EXPECT_EQ(list.FindRow("old.txt"), nullptr);
    EXPECT_EQ(list.topLevelItemCount(), 7);
}

TEST_F(FileListCtrlTest, SortingAndHiddenColumnsAreSettingsThatSurviveARestart)
{
    AddFile("b.txt", 1, 10, false, false);
    AddFile("A.txt", 1, 2, false, false);
    AddFile("c.txt", 1, 5, false, false);
    settings.viewUserColumn = true;
    {
        CFileListCtrl list(settings);
        list.FillFromProject(node, context);
        EXPECT_EQ(list.topLevelItem(0)->text(0), "A.txt") << "names sort without regard to case";
        list.header()->sectionClicked(CFileListCtrl::kRemoteVersion);
        EXPECT_EQ(settings.sortColumn, CFileListCtrl::kRemoteVersion);
        EXPECT_EQ(settings.reverseSort, 0);
        EXPECT_EQ(list.topLevelItem(2)->text(0), "b.txt") << "versions sort as numbers: 2, 5, 10";
        list.header()->sectionClicked(CFileListCtrl::kRemoteVersion);
        EXPECT_EQ(settings.reverseSort, 1);
        EXPECT_EQ(list.topLevelItem(0)->text(0), "b.txt");
        EXPECT_EQ(list.header()->sortIndicatorOrder(), Qt::DescendingOrder);
        // Dragging the user column to nothing hides it for good.
        list.header()->resizeSection(CFileListCtrl::kUser, 0);
        EXPECT_FALSE(settings.viewUserColumn);
    }
    ASSERT_TRUE(settings.SaveSettings());
    ClientSettings again(store, protection);
    again.LoadSettings();
    EXPECT_FALSE(again.viewUserColumn);
    EXPECT_EQ(again.sortColumn, CFileListCtrl::kRemoteVersion);
    CFileListCtrl list(again);
    list.FillFromProject(node, context);
    EXPECT_EQ(list.columnWidth(CFileListCtrl::kUser), 0);
    EXPECT_EQ(list.topLevelItem(0)->text(0), "b.txt");
    EXPECT_EQ(list.header()->sortIndicatorSection(), CFileListCtrl::kRemoteVersion);
}

TEST(FileViewProgress, PercentTextBelowAndAtTheEnd)
{
    EXPECT_EQ(CTarvFileView::ProgressText(0.05), " 05%");
    EXPECT_EQ(CTarvFileView::ProgressText(0.5), " 50%");
    EXPECT_EQ(CTarvFileView::ProgressText(1.0), "100%");
}

}  // namespace
