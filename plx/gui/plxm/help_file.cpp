#include "help_file.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/default_program.h"
#include "platform/prompts.h"
#include "plxmgui_strings.h"
#include "shell_strings.h"

namespace plxm {

QString HelpFilePath() {
  const QFileInfo program(QCoreApplication::applicationFilePath());
  return program.absolutePath() + u'/' + program.completeBaseName() + QStringLiteral(".chm");
}

void ShowHelp(const QString& helpFile) {
  if (QFileInfo(helpFile).isFile() && platform::OpenWithDefaultProgram(helpFile.toStdString()))
    return;
  ui::CurrentPrompts().Message(kStrHelpNotFound, ui::MbIconError, plxmgui::kStrErrorCaption);
}

}  // namespace plxm
