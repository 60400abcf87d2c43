#include "project_view.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QSignalBlocker>

#include "dropped_paths.h"
#include "project_tree.h"
#include "tree_paths.h"

namespace {

// A row keeps its project's server path as text, never a pointer into the model: between a
// change of the model (a refresh that prunes, a delete, a move) and the view's next Reload, a
// pointer could name a freed item.
constexpr int kPathRole = Qt::UserRole;

void AddChildren(QTreeWidgetItem *row, const tvn::ProjectTreeItem &item, const ImageStrip &images)
{
    for (const auto &child : item.Children()) {
        auto *childRow = new QTreeWidgetItem(row, {QString::fromStdString(child->Text())});
        childRow->setIcon(0, images.ItemIcon(child->image, child->selectedImage));
        childRow->setData(0, kPathRole, QString::fromStdString(tvn::GetTreeItemPath(child.get())));
        AddChildren(childRow, *child, images);
    }
}

}  // namespace

CTarvProjectView::CTarvProjectView(const tvn::ProjectTree &tree, QWidget *parent)
    : QTreeWidget(parent), m_tree(tree)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Files and folders from outside are added to the project they are dropped on; rows
    // themselves are never dragged.
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
}

void CTarvProjectView::Reload()
{
    const std::string selected = SelectedPath();
    // Rebuilding changes the current row many times; the owner hears of the result only.
    const QSignalBlocker quiet(this);
    m_dropRow = nullptr;
    clear();
    if (const tvn::ProjectTreeItem *root = m_tree.Root()) {
        auto *rootRow = new QTreeWidgetItem(this, {QString::fromStdString(root->Text())});
        rootRow->setData(0, kPathRole, QString::fromStdString(tvn::GetTreeItemPath(root)));
        rootRow->setIcon(0, m_images.ItemIcon(root->image, root->selectedImage));
        AddChildren(rootRow, *root, m_images);
        rootRow->setExpanded(true);
    }
    if (!selected.empty())
        SelectPath(selected);
}

bool CTarvProjectView::SelectPath(const std::string &path)
{
    const tvn::ProjectTreeItem *wanted = tvn::FindTreeItemByPath(m_tree, path);
    if (!wanted)
        return false;
    const QString wantedPath = QString::fromStdString(tvn::GetTreeItemPath(wanted));
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        if ((*it)->data(0, kPathRole).toString() == wantedPath) {
            setCurrentItem(*it);
            scrollToItem(*it);
            return true;
        }
    }
    return false;
}

std::string CTarvProjectView::SelectedPath() const
{
    const QTreeWidgetItem *row = currentItem();
    if (!row)
        return std::string();
    return row->data(0, kPathRole).toString().toStdString();
}

void CTarvProjectView::mousePressEvent(QMouseEvent *event)
{
    if (!m_busy)
        QTreeWidget::mousePressEvent(event);
}

void CTarvProjectView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_busy)
        QTreeWidget::mouseDoubleClickEvent(event);
}

void CTarvProjectView::HighlightDropRow(QTreeWidgetItem *row)
{
    if (m_dropRow == row)
        return;
    if (m_dropRow)
        m_dropRow->setBackground(0, QBrush());
    m_dropRow = row;
    if (m_dropRow)
        m_dropRow->setBackground(0, palette().highlight());
}

void CTarvProjectView::dragEnterEvent(QDragEnterEvent *event)
{
    AcceptLocalPaths(event);
}

void CTarvProjectView::dragMoveEvent(QDragMoveEvent *event)
{
    QTreeWidgetItem *row = itemAt(event->position().toPoint());
    HighlightDropRow(row);
    if (!row)
        event->ignore();
    else
        AcceptLocalPaths(event);
}

void CTarvProjectView::dragLeaveEvent(QDragLeaveEvent *)
{
    HighlightDropRow(nullptr);
}

void CTarvProjectView::dropEvent(QDropEvent *event)
{
    HighlightDropRow(nullptr);
    const QTreeWidgetItem *row = itemAt(event->position().toPoint());
    if (!row) {
        event->ignore();
        return;
    }
    if (!AcceptLocalPaths(event))
        return;
    const std::vector<std::string> paths = DroppedLocalPaths(event->mimeData());
    // The rows may be rebuilt by what the drop sets off: the path is taken before.
    const std::string project = row->data(0, kPathRole).toString().toStdString();
    if (onDropFiles)
        onDropFiles(paths, project);
}
