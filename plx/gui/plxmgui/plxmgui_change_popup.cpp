#include "plxmgui_change_popup.h"

#include <QMenu>

#include "plxmgui_change_menu.h"

namespace plxmgui {

int PopupChangeMenu(QWidget* owner, const ChangeMenu& menu, const QPoint& globalPoint) {
  if (menu.entries.empty()) return 0;
  QMenu popup(owner);
  for (const ChangeMenuEntry& entry : menu.entries) {
    if (entry.id == 0) {
      popup.addSeparator();
      continue;
    }
    QAction* action = popup.addAction(QString::fromUtf8(entry.text));
    action->setData(entry.id);
    action->setEnabled(entry.enabled);
  }
  const QPoint at = globalPoint - QPoint(popup.sizeHint().width() / 2, 0);
  QAction* chosen = popup.exec(at);
  return chosen ? chosen->data().toInt() : 0;
}

}  // namespace plxmgui
