// plxm: the diff and merge tool's program, a host of the tool's embedding interface.
#include <QApplication>
#include <QMetaObject>
#include <QStringList>

#include "command_line_split.h"
#include "platform/qt_paint_threads.h"
#include "platform/qt_prompts.h"
#include "plxmgui.h"
#include "tool_shell.h"
#include "tool_window.h"

int main(int argc, char** argv) {
  // The command line is the tool's alone: Qt sees only the program's name, so that no argument
  // is taken for one of Qt's options (the platform comes from QT_QPA_PLATFORM).
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  platform::KeepPaintingFillsOnOneThread();
  // Every message box and modal dialog of the tool goes through the installed prompts.
  ui::QtPrompts prompts;
  ui::InstallPrompts(&prompts);

  const PLXMGUI_InterfaceTable* table = PLXMGUI_GetInterface();
  int exitCode = 0;
  {
    plxm::ToolShell shell(*table);
    plxm::ToolWindow* window = shell.NewWindow();
    if (!window) {
      PLXMGUI_ReleaseInterface(table);
      return 1;
    }
    const QString commandLine = plxm::JoinCommandLine(arguments);
    QMetaObject::invokeMethod(
        &app, [&shell, window, commandLine] { shell.OpenCommandLine(*window, commandLine); },
        Qt::QueuedConnection);
    exitCode = app.exec();
  }
  PLXMGUI_ReleaseInterface(table);
  return exitCode;
}
