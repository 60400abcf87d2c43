// The diff and merge tool's windows in the gallery.
#include <QWidget>

#include <memory>

#include "command_line.h"
#include "gallery_shot.h"
#include "plxmgui.h"
#include "tool_shell.h"
#include "tool_window.h"
#include "usage_dialog.h"

namespace {

// One shell for the gallery's run: the interface stays referenced while its windows exist.
plxm::ToolShell& GalleryShell() {
  static const PLXMGUI_InterfaceTable* table = PLXMGUI_GetInterface();
  static plxm::ToolShell shell(*table);
  return shell;
}

const gallery::ShotRegistration emptyToolWindow("plxm-main-window-empty", [] {
  return std::unique_ptr<QWidget>(GalleryShell().NewWindow());
});

const gallery::ShotRegistration usageDialog("plxm-usage-dialog", [] {
  const QStringList arguments = {"plxm", "/ro3", "-bogus-option", "left.txt", "right.txt"};
  const QString messages =
      QStringLiteral("Unknown argument: '-bogus-option' -- Argument Ignored.\r\n"
                     "Not enough Pathnames -- Cannot Continue.\r\n");
  return std::unique_ptr<QWidget>(new plxm::UsageDialog(nullptr, messages, arguments));
});

}  // namespace
