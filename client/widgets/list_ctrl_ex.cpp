#include "list_ctrl_ex.h"

CListCtrlEx::CListCtrlEx(QWidget *parent) : QTreeWidget(parent)
{
    // A flat report list: no tree decoration, whole rows selected, several rows at once.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

void CListCtrlEx::ResizeKeepingSize(int x, int y, int width, int height)
{
    m_rememberedWidth = width;
    m_rememberedHeight = height;
    setGeometry(x, y, width, height);
    viewport()->update();
}

bool CListCtrlEx::IsRowSelected(int row) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    return item && item->isSelected();
}

bool CListCtrlEx::IsAnySelected() const
{
    for (int row = 0; row < GetItemCount(); ++row)
        if (IsRowSelected(row))
            return true;
    return false;
}

int CListCtrlEx::GetFirstSelected() const
{
    for (int row = 0; row < GetItemCount(); ++row)
        if (IsRowSelected(row))
            return row;
    return -1;
}

std::vector<int> CListCtrlEx::GetSelectedItems() const
{
    std::vector<int> rows;
    for (int row = 0; row < GetItemCount(); ++row)
        if (IsRowSelected(row))
            rows.push_back(row);
    return rows;
}
