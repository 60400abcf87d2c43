#pragma once

#include <QMainWindow>

#include <vector>

#include "plxmgui.h"

class QAction;
class QMenu;

namespace plxm {

class ToolShell;

// One top-level window of the program: a menu bar over one embedded main window of the tool,
// created with the id value PLXMGUI_SHELL_WINDOW_ID so that the main window's requests arrive
// here as events of that type.
class ToolWindow : public QMainWindow {
 public:
  explicit ToolWindow(ToolShell& shell);
  ~ToolWindow() override;

  // Null when the main window could not be made.
  PLXMGUI_HWND MainWindowHandle() const { return mainWindow_; }
  // Whether an open in this window succeeded.
  bool HaveFiles() const { return haveFiles_; }
  void SetHaveFiles(bool haveFiles) { haveFiles_ = haveFiles; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildMenus();
  // The menu commands the shell carries out itself (menu_commands.h).
  void RunShellCommand(int command);
  // Each item that runs an interface command is enabled exactly when the main window says so.
  void UpdateMenu(QMenu* menu);
  void OpenNew(int command);
  void RememberPlacement();

  ToolShell& shell_;
  PLXMGUI_HWND mainWindow_ = nullptr;
  bool haveFiles_ = false;
  std::vector<std::pair<QAction*, int>> interfaceActions_;
};

}  // namespace plxm
