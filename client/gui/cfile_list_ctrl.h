#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "list_ctrl_ex.h"

class ClientSettings;

namespace tvn {
struct FileEntry;
class ProjectNode;
}

// The selected project's files with their local and server state in seven columns. The sort
// column and direction and each column's width and visibility are settings: a click on a
// header sorts (a second click on the same one reverses), and dragging a column to nothing
// hides it for good.
class CFileListCtrl : public CListCtrlEx
{
public:
    enum Column { kName, kUser, kLocalDate, kRemoteDate, kLocalVersion, kRemoteVersion, kStatus, kColumnCount };

    CFileListCtrl(ClientSettings &settings, QWidget *parent = nullptr);

    void SetupColumns() override;
    // The last column takes the rest of the width, never less than 100 pixels.
    void ResizeKeepingSize(int x, int y, int width, int height) override;

    struct RowContext
    {
        std::string workingFolder;
        std::string project;
        std::string userName;
    };
    // One row per entry of the node, in sort order; rows of files the node no longer has go.
    void FillFromProject(const tvn::ProjectNode &node, const RowContext &context);
    // Rewrites one entry's row, adding it when missing.
    void UpdateEntryRow(const tvn::FileEntry &entry, const RowContext &context);
    void DeleteAllRows();
    std::vector<std::string> SelectedNames() const;
    void SelectAllRows();
    void SortRows();
    QTreeWidgetItem *FindRow(const std::string &name) const;

    void SetBusy(bool busy) { m_busy = busy; }

    // Runs on a double-click while not busy.
    std::function<void()> onRowDoubleClick;
    // Local paths dropped on the list, for the selected project.
    std::function<void(const std::vector<std::string> &)> onDropFiles;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void OnHeaderClicked(int column);
    void OnSectionResized(int column, int oldSize, int newSize);
    void UpdateRow(QTreeWidgetItem *row, const tvn::FileEntry &entry, const RowContext &context);
    int DefaultWidth(int column) const;
    bool *VisibilitySetting(int column) const;
    void StretchLastColumn();

    QTreeWidgetItem *AddRow(const std::string &name);

    ClientSettings &m_settings;
    // Rows by name without regard to case: one reply updates one row without a search.
    std::unordered_map<std::string, QTreeWidgetItem *> m_rowsByName;
    bool m_busy = false;
    bool m_applyingWidths = false;
};
