#pragma once

#include <QString>

namespace plxm {

// The help file: named like the program, with the extension "chm", in the program's folder.
QString HelpFilePath();

// Opens the help file with the desktop's program for it. Where there is none, or it cannot be
// opened, says so: no program is started on a file that does not exist.
void ShowHelp(const QString& helpFile);

}  // namespace plxm
