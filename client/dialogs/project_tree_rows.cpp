#include "project_tree_rows.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "dialog_controls.h"
#include "image_strip.h"
#include "project_tree.h"

namespace {

constexpr int kModelItemRole = Qt::UserRole + 1;

void ShowItem(QTreeWidgetItem &row, const tvn::ProjectTreeItem &item, const ImageStrip &images)
{
    row.setIcon(0, images.ItemIcon(item.image, item.selectedImage));
    row.setData(0, kModelItemRole, QVariant::fromValue(reinterpret_cast<quintptr>(&item)));
}

void AddRows(QTreeWidgetItem *parentRow, const tvn::ProjectTreeItem &item, const ImageStrip &images)
{
    for (const auto &child : item.Children()) {
        auto *row = new QTreeWidgetItem(parentRow, {widgets::FromBytes(child->Text())});
        ShowItem(*row, *child, images);
        AddRows(row, *child, images);
    }
}

}  // namespace

void FillProjectRows(QTreeWidget &widget, const tvn::ProjectTree &tree, const ImageStrip &images)
{
    widget.clear();
    const tvn::ProjectTreeItem *root = tree.Root();
    if (!root)
        return;
    auto *row = new QTreeWidgetItem(&widget, {widgets::FromBytes(root->Text())});
    ShowItem(*row, *root, images);
    AddRows(row, *root, images);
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
