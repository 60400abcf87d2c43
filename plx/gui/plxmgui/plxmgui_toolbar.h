#pragma once

#include <QToolBar>

#include <functional>
#include <vector>

#include "plxmgui_toolbar_sets.h"

class QAction;

namespace plxmgui {

// A toolbar of command buttons, one action per command, found by its command code as object
// name. The main window's bands and the file views' indicator bars are all of this kind.
class ToolBar : public QToolBar {
 public:
  ToolBar(QWidget* parent, int controlId, const std::vector<ToolButton>& buttons);

  // Runs when a button is clicked, with its command code.
  std::function<void(int code)> onCommand;

  // Each changes only that state of the button, and only when it differs; a command without a
  // button is left alone.
  void SetEnabled(int command, bool on);
  void SetChecked(int command, bool on);

  bool HasButton(int command) const { return Action(command) != nullptr; }
  QAction* Action(int command) const;
  // The commands of the buttons, in order.
  std::vector<int> Commands() const;
  // Appended when the command has no button yet; removed when it has one.
  void AddButton(const ToolButton& button);
  void RemoveButton(int command);

  // The toolbar's largest size: every button shown. A bar without buttons takes no width but
  // keeps the height of a row of buttons, so that what is laid out below it does not move when
  // its first button comes.
  int Width() const;
  int Height() const { return rowHeight_; }
  // The size of one button.
  QSize ButtonSize() const;

 private:
  QActionGroup* group_ = nullptr;
  int rowHeight_ = 0;
};

}  // namespace plxmgui
