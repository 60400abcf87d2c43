#include "project_view.h"

#include <QHeaderView>
#include <QSignalBlocker>

#include "project_tree.h"
#include "toolbar_icons.h"
#include "tree_paths.h"

namespace {

constexpr int kItemRole = Qt::UserRole;

void AddChildren(QTreeWidgetItem *row, const tvn::ProjectTreeItem &item)
{
    for (const auto &child : item.Children()) {
        auto *childRow = new QTreeWidgetItem(row, {QString::fromStdString(child->Text())});
        childRow->setIcon(0, ProjectIcon(child->image));
        childRow->setData(0, kItemRole, QVariant::fromValue(static_cast<const void *>(child.get())));
        AddChildren(childRow, *child);
    }
}

}  // namespace

CTarvProjectView::CTarvProjectView(const tvn::ProjectTree &tree, QWidget *parent)
    : QTreeWidget(parent), m_tree(tree)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void CTarvProjectView::Reload()
{
    const std::string selected = SelectedPath();
    // Rebuilding changes the current row many times; the owner hears of the result only.
    const QSignalBlocker quiet(this);
    clear();
    if (const tvn::ProjectTreeItem *root = m_tree.Root()) {
        auto *rootRow = new QTreeWidgetItem(this, {QString::fromStdString(root->Text())});
        rootRow->setData(0, kItemRole, QVariant::fromValue(static_cast<const void *>(root)));
        rootRow->setIcon(0, ProjectIcon(root->image));
        AddChildren(rootRow, *root);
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
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        if ((*it)->data(0, kItemRole).value<const void *>() == wanted) {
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
    const auto *item = static_cast<const tvn::ProjectTreeItem *>(row->data(0, kItemRole).value<const void *>());
    return tvn::GetTreeItemPath(item);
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
