#pragma once

#include <QTreeWidget>

#include <vector>

// The report-style list of the file list and of several dialogs: rows of columns with a
// remembered size and the selection queries that commands ask in one call.
class CListCtrlEx : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CListCtrlEx(QWidget *parent = nullptr);

    // Remembers the size, then moves the list to the rectangle and repaints it.
    virtual void ResizeKeepingSize(int x, int y, int width, int height);
    virtual bool IsAnySelected() const;
    // The first selected row in row order, -1 when none.
    virtual int GetFirstSelected() const;
    // Every selected row, ascending.
    virtual std::vector<int> GetSelectedItems() const;
    // Inserts the columns; a list with its own columns overrides it.
    virtual void SetupColumns() {}

    int GetItemCount() const { return topLevelItemCount(); }
    int RememberedWidth() const { return m_rememberedWidth; }
    int RememberedHeight() const { return m_rememberedHeight; }

private:
    bool IsRowSelected(int row) const;

    int m_rememberedWidth = 0;
    int m_rememberedHeight = 0;
};
