#include "project_tree_rows.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "dialog_controls.h"
#include "project_tree.h"

namespace {

constexpr int kModelItemRole = Qt::UserRole + 1;

void AddRows(QTreeWidgetItem *parentRow, const tvn::ProjectTreeItem &item)
{
    static const QIcon folder = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    for (const auto &child : item.Children()) {
        auto *row = new QTreeWidgetItem(parentRow, {widgets::FromBytes(child->Text())});
        row->setIcon(0, folder);
        row->setData(0, kModelItemRole, QVariant::fromValue(reinterpret_cast<quintptr>(child.get())));
        AddRows(row, *child);
    }
}

}  // namespace

void FillProjectRows(QTreeWidget &widget, const tvn::ProjectTree &tree)
{
    widget.clear();
    const tvn::ProjectTreeItem *root = tree.Root();
    if (!root)
        return;
    auto *row = new QTreeWidgetItem(&widget, {widgets::FromBytes(root->Text())});
    row->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DirIcon));
    row->setData(0, kModelItemRole, QVariant::fromValue(reinterpret_cast<quintptr>(root)));
    AddRows(row, *root);
}

tvn::ProjectTreeItem *ModelItemOfRow(const QTreeWidgetItem *row)
{
    if (!row)
        return nullptr;
    return reinterpret_cast<tvn::ProjectTreeItem *>(row->data(0, kModelItemRole).value<quintptr>());
}

QTreeWidgetItem *RowOfModelItem(const QTreeWidget &widget, const tvn::ProjectTreeItem *item)
{
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&widget)); *it; ++it)
        if (ModelItemOfRow(*it) == item)
            return *it;
    return nullptr;
}
