#pragma once

#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

#include "image_strip.h"

namespace tvn {
class ProjectTree;
class ProjectTreeItem;
}

// The left pane: the server's projects as a tree rooted at "$/", shown from the project tree
// model. The view keeps no project data of its own: each row points at its model item.
class CTarvProjectView : public QTreeWidget
{
public:
    explicit CTarvProjectView(const tvn::ProjectTree &tree, QWidget *parent = nullptr);

    // Rebuilds every row from the model, keeping the selected path where it still exists.
    void Reload();
    // Selects the project with this server path; false when the tree has no such project.
    bool SelectPath(const std::string &path);
    // The server path of the selected project; empty when none is selected.
    std::string SelectedPath() const;
    void SetBusy(bool busy) { m_busy = busy; }

    // Local paths dropped on a project row, with that project's server path.
    std::function<void(const std::vector<std::string> &, const std::string &)> onDropFiles;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Marks the row a drag is over as the drop target; null removes the mark.
    void HighlightDropRow(QTreeWidgetItem *row);

    const tvn::ProjectTree &m_tree;
    const ImageStrip m_images;
    bool m_busy = false;
    QTreeWidgetItem *m_dropRow = nullptr;
};
