#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "platform/settings_store.h"
#include "plxmgui.h"
#include "plxmgui_request.h"
#include "window_state.h"

namespace plxm {

class ToolWindow;

// The program shell: its top-level windows, their placement, and what the command line and the
// folder view's requests open in them, all through the tool's embedding interface.
class ToolShell {
 public:
  explicit ToolShell(const PLXMGUI_InterfaceTable& table,
                     std::string settingsFile = platform::SettingsStore::CurrentUserFile());
  // Closes the windows that are left, without asking.
  ~ToolShell();
  ToolShell(const ToolShell&) = delete;
  ToolShell& operator=(const ToolShell&) = delete;

  const PLXMGUI_InterfaceTable& Table() const { return table_; }
  const std::vector<ToolWindow*>& Windows() const { return windows_; }

  // A new top-level window, placed and shown; null when its main window could not be made.
  ToolWindow* NewWindow();
  // Opens what the command line asks for in `window`, after showing the usage dialog when the
  // line has complaints or asks for help.
  void OpenCommandLine(ToolWindow& window, const QString& commandLine);
  // The folder view's request: a window already showing the pair comes to the front unless a
  // new one is asked for; otherwise a new window opens the pair.
  void OpenFilePair(const PlxmguiOpenFilePair& pair);

  // The placement a window in its normal state had last, and whether it was maximised.
  void RememberPlacement(const WindowState& state) { placement_ = state; }
  void RememberMaximized(bool maximized) { maximized_ = maximized; }

  // A window that goes leaves the list; after the last one the window state is written and the
  // event loop ends.
  void Forget(ToolWindow* window);

 private:
  const PLXMGUI_InterfaceTable& table_;
  std::string settingsFile_;
  std::vector<ToolWindow*> windows_;
  bool placedFirst_ = false;
  std::optional<WindowState> placement_;
  bool maximized_ = false;
  bool closingAll_ = false;
};

// What a panel is opened from.
struct PanelText {
  QString path;
  bool readOnly = false;
  QString title;  // empty: the panel's default title
};

// A zeroed descriptor filled from the panel's texts. A text longer than its field fills the field
// without a terminating NUL, which the interface refuses (result 3, with a message): it is never
// cut short into a different path.
PanelDescriptor Describe(const PanelText& panel);

}  // namespace plxm
