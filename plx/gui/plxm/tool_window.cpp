#include "tool_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>

#include "about_dialog.h"
#include "help_file.h"
#include "menu_commands.h"
#include "platform/prompts.h"
#include "plxmgui_request.h"
#include "shell_strings.h"
#include "tool_shell.h"

namespace plxm {

ToolWindow::ToolWindow(ToolShell& shell) : shell_(shell) {
  setObjectName(QStringLiteral("PLXM_Application"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(kStrAppTitle));
  BuildMenus();
  if (shell_.Table().CreateMainWindow(this, PLXMGUI_SHELL_WINDOW_ID, nullptr, &mainWindow_) !=
      PLXMGUI_OK) {
    mainWindow_ = nullptr;
    return;
  }
  setCentralWidget(static_cast<QWidget*>(mainWindow_));
}

ToolWindow::~ToolWindow() {
  if (mainWindow_) shell_.Table().DestroyMainWindow(mainWindow_);
  shell_.Forget(this);
}

void ToolWindow::BuildMenus() {
  for (const Menu& menu : Menus()) {
    QMenu* qmenu = menuBar()->addMenu(QString::fromUtf8(menu.title));
    for (const MenuItem& item : menu.items) {
      if (item.command == kSeparator) {
        qmenu->addSeparator();
        continue;
      }
      QAction* action = qmenu->addAction(QString::fromUtf8(item.text));
      action->setObjectName(QString::number(item.command));
      if (item.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
      if (item.interfaceCommand) {
        const int interfaceCommand = *item.interfaceCommand;
        interfaceActions_.emplace_back(action, interfaceCommand);
        connect(action, &QAction::triggered, this, [this, interfaceCommand] {
          shell_.Table().RunCommand(mainWindow_, interfaceCommand);
        });
      } else {
        const int command = item.command;
        connect(action, &QAction::triggered, this, [this, command] { RunShellCommand(command); });
      }
    }
    connect(qmenu, &QMenu::aboutToShow, this, [this, qmenu] { UpdateMenu(qmenu); });
  }
}

void ToolWindow::UpdateMenu(QMenu* menu) {
  for (const auto& [action, command] : interfaceActions_)
    if (menu->actions().contains(action))
      action->setEnabled(shell_.Table().QueryCommand(mainWindow_, command) == PLXMGUI_OK);
}

void ToolWindow::RunShellCommand(int command) {
  switch (command) {
    case kMenuClose:
      close();
      return;
    case kMenuNewDiff:
    case kMenuNewMerge:
    case kMenuNewFolderDiff:
      OpenNew(command);
      return;
    case kMenuAbout: {
      AboutDialog about(this);
      ui::CurrentPrompts().RunModal(about);
      return;
    }
    case kMenuHelp:
      ShowHelp(HelpFilePath());
      return;
  }
}

void ToolWindow::OpenNew(int command) {
  ToolWindow* target = haveFiles_ ? shell_.NewWindow() : this;
  if (!target) return;
  const PLXMGUI_HWND handle = target->MainWindowHandle();
  const PLXMGUI_InterfaceTable& table = shell_.Table();
  PanelDescriptor panels[3] = {};
  int result = PLXMGUI_NOT_APPLICABLE;
  if (command == kMenuNewDiff)
    result = table.OpenDiffAsk(handle, &panels[0], &panels[1]);
  else if (command == kMenuNewMerge)
    result = table.OpenMergeAsk(handle, &panels[0], &panels[1], &panels[2]);
  else
    result = table.OpenFolderDiffAsk(handle, &panels[0], &panels[1]);
  if (result == PLXMGUI_OK) target->SetHaveFiles(true);
}

bool ToolWindow::event(QEvent* event) {
  if (event->type() != static_cast<QEvent::Type>(PLXMGUI_SHELL_WINDOW_ID))
    return QMainWindow::event(event);
  const auto* request = static_cast<PlxmguiRequestEvent*>(event);
  if (request->kind == PlxmguiRequestEvent::kOpenFilePair)
    shell_.OpenFilePair(request->pair);
  else
    qCritical("plxm: unknown request kind %d from the main window", request->kind);
  return true;
}

void ToolWindow::closeEvent(QCloseEvent* event) {
  // Only a window whose changes are saved or given up closes: after a failed save it stays,
  // or the merge in it would be lost.
  if (shell_.Table().QuerySave(mainWindow_) != PLXMGUI_OK) {
    event->ignore();
    return;
  }
  RememberPlacement();
  event->accept();
}

void ToolWindow::RememberPlacement() {
  if (!isVisible() || windowState() != Qt::WindowNoState) return;
  shell_.RememberPlacement({pos().x(), pos().y(), width(), height()});
}

void ToolWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  RememberPlacement();
}

void ToolWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  RememberPlacement();
}

void ToolWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  RememberPlacement();
}

void ToolWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange)
    shell_.RememberMaximized(windowState().testFlag(Qt::WindowMaximized));
}

}  // namespace plxm
