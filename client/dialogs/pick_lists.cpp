#include "pick_lists.h"

#include <QListWidget>

namespace pick_lists {
namespace {

constexpr int kOriginRole = Qt::UserRole + 1;

}  // namespace

QString OriginOf(const QListWidget &picked, int row) { return picked.item(row)->data(kOriginRole).toString(); }

void PickSelected(QListWidget &offered, QListWidget &picked, const QString &origin)
{
    for (QListWidgetItem *row : offered.selectedItems()) {
        auto *chosen = new QListWidgetItem(row->text(), &picked);
        chosen->setData(kOriginRole, origin);
        delete row;
    }
}

void UnpickSelected(QListWidget &picked, QListWidget &offered, const QString &shownOrigin)
{
    for (QListWidgetItem *row : picked.selectedItems()) {
        if (row->data(kOriginRole).toString() == shownOrigin)
            offered.addItem(row->text());
        delete row;
    }
}

}  // namespace pick_lists
