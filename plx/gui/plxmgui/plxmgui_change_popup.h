#pragma once

#include <QPoint>

class QWidget;

namespace plxmgui {

struct ChangeMenu;

// Shows a change menu at a point of the screen, centred on it horizontally, and waits for the
// choice; the chosen item's id, or 0 when nothing was chosen or the menu has no items.
int PopupChangeMenu(QWidget* owner, const ChangeMenu& menu, const QPoint& globalPoint);

}  // namespace plxmgui
