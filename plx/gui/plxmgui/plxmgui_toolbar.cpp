#include "plxmgui_toolbar.h"

#include <QAction>
#include <QActionGroup>
#include <QToolButton>

#include "plxmgui_commands.h"
#include "plxmgui_tool_icons.h"

namespace plxmgui {

namespace {

constexpr int kImageSize = 16;

}  // namespace

ToolBar::ToolBar(QWidget* parent, int controlId, const std::vector<ToolButton>& buttons)
    : QToolBar(parent) {
  setObjectName(QString::number(controlId));
  setIconSize(QSize(kImageSize, kImageSize));
  setMovable(false);
  setFloatable(false);
  // The height of one row, measured on a button that is taken away again.
  AddButton({kCmdReload, ToolImage::kReload, ToolStyle::kButton, true});
  rowHeight_ = sizeHint().height();
  RemoveButton(kCmdReload);
  for (const ToolButton& button : buttons) AddButton(button);
}

QAction* ToolBar::Action(int command) const {
  for (QAction* action : actions())
    if (!action->isSeparator() && action->objectName().toInt() == command) return action;
  return nullptr;
}

std::vector<int> ToolBar::Commands() const {
  std::vector<int> commands;
  for (QAction* action : actions())
    if (!action->isSeparator()) commands.push_back(action->objectName().toInt());
  return commands;
}

void ToolBar::SetEnabled(int command, bool on) {
  QAction* action = Action(command);
  if (action && action->isEnabled() != on) action->setEnabled(on);
}

void ToolBar::SetChecked(int command, bool on) {
  QAction* action = Action(command);
  if (action && action->isCheckable() && action->isChecked() != on) action->setChecked(on);
}

void ToolBar::AddButton(const ToolButton& button) {
  if (button.style == ToolStyle::kSeparator) {
    addSeparator();
    return;
  }
  const int code = button.command;
  if (HasButton(code)) return;
  QAction* action = addAction(ToolIcon(button.image), QString());
  action->setObjectName(QString::number(code));
  action->setToolTip(QString::fromUtf8(CommandTooltip(code)));
  action->setEnabled(button.enabled);
  if (button.style != ToolStyle::kButton) action->setCheckable(true);
  if (button.style == ToolStyle::kCheckGroup) {
    if (!group_) group_ = new QActionGroup(this);
    group_->addAction(action);
  }
  connect(action, &QAction::triggered, this, [this, code] {
    if (onCommand) onCommand(code);
  });
}

void ToolBar::RemoveButton(int command) {
  QAction* action = Action(command);
  if (!action) return;
  removeAction(action);
  delete action;
}

int ToolBar::Width() const { return Commands().empty() ? 0 : sizeHint().width(); }

QSize ToolBar::ButtonSize() const {
  for (QAction* action : actions())
    if (QWidget* button = widgetForAction(action); button && !action->isSeparator())
      return button->sizeHint();
  return QSize(rowHeight_, rowHeight_);
}

}  // namespace plxmgui
