#include "list_ctrl_ex.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void AddRows(CListCtrlEx &list, int count)
{
    for (int row = 0; row < count; ++row)
        list.addTopLevelItem(new QTreeWidgetItem({QString("row %1").arg(row)}));
}

TEST(CListCtrlEx, EmptyListHasNoSelection)
{
    CListCtrlEx list;
    EXPECT_FALSE(list.IsAnySelected());
    EXPECT_EQ(list.GetFirstSelected(), -1);
    EXPECT_TRUE(list.GetSelectedItems().empty());
}

TEST(CListCtrlEx, SelectionQueriesReportRowsInRowOrder)
{
    CListCtrlEx list;
    AddRows(list, 7);
    EXPECT_FALSE(list.IsAnySelected());
    // Selected out of order: the queries still answer in row order.
    list.topLevelItem(5)->setSelected(true);
    list.topLevelItem(2)->setSelected(true);
    EXPECT_TRUE(list.IsAnySelected());
    EXPECT_EQ(list.GetFirstSelected(), 2);
    EXPECT_EQ(list.GetSelectedItems(), (std::vector<int>{2, 5}));
    list.topLevelItem(2)->setSelected(false);
    EXPECT_EQ(list.GetFirstSelected(), 5);
    // The current row is not a selection.
    list.clearSelection();
    list.setCurrentItem(list.topLevelItem(3), 0, QItemSelectionModel::NoUpdate);
    EXPECT_FALSE(list.IsAnySelected());
    EXPECT_EQ(list.GetFirstSelected(), -1);
}

TEST(CListCtrlEx, ResizeKeepingSizeRemembersTheSize)
{
    CListCtrlEx list;
    list.ResizeKeepingSize(10, 20, 300, 150);
    EXPECT_EQ(list.RememberedWidth(), 300);
    EXPECT_EQ(list.RememberedHeight(), 150);
    EXPECT_EQ(list.geometry(), QRect(10, 20, 300, 150));
}

}  // namespace
