#pragma once

class QListWidget;
class QString;

// The two lists of the add and share dialogs: offered names on one side, picked ones on the
// other, each picked name remembering where (which folder or project) it was picked from.
namespace pick_lists {

QString OriginOf(const QListWidget &picked, int row);
// Moves the selected offered names to the picked list, remembering `origin`.
void PickSelected(QListWidget &offered, QListWidget &picked, const QString &origin);
// Drops the selected picked names; those from `shownOrigin` go back to the offered list.
void UnpickSelected(QListWidget &picked, QListWidget &offered, const QString &shownOrigin);

}  // namespace pick_lists
