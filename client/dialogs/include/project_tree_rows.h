#pragma once

class ImageStrip;
class QTreeWidget;
class QTreeWidgetItem;

namespace tvn {
class ProjectTree;
class ProjectTreeItem;
}  // namespace tvn

// The rows of a dialog's project tree, each pointing at the item of the dialog's own copy of the
// model (the dialog owns the copy, so the rows never outlive what they point at). The copy keeps
// each item's images, so the rows show the same pictures as the main window's tree.
void FillProjectRows(QTreeWidget &widget, const tvn::ProjectTree &tree, const ImageStrip &images);
tvn::ProjectTreeItem *ModelItemOfRow(const QTreeWidgetItem *row);
QTreeWidgetItem *RowOfModelItem(const QTreeWidget &widget, const tvn::ProjectTreeItem *item);
