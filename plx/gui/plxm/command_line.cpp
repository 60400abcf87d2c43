#include "command_line.h"

#include <QFileInfo>

#include "plxmgui.h"

namespace plxm {

namespace {

// The message buffer holds 4096 UTF-16 units with its NUL; the shown text at most 32768.
constexpr qsizetype kMessagesCapacity = 4095;
constexpr qsizetype kShownMessagesCapacity = 32767;
constexpr qsizetype kUnknownArgumentShown = 20;

void Complain(ParsedCommandLine& cl, const QString& text, ParsedCommandLine::Severity severity) {
  cl.messages += text.left(kMessagesCapacity - cl.messages.size());
  cl.severity |= severity;
}

void Warn(ParsedCommandLine& cl, const QString& text) {
  Complain(cl, text, ParsedCommandLine::kWarning);
}

void Fail(ParsedCommandLine& cl, const QString& text) {
  Complain(cl, text, ParsedCommandLine::kFatal);
}

bool Is(QStringView text, QStringView form) {
  return text.compare(form, Qt::CaseInsensitive) == 0;
}

// The text after a "name:" prefix, or nothing when the text does not begin with it.
std::optional<QString> After(QStringView text, QStringView prefix) {
  if (!text.startsWith(prefix, Qt::CaseInsensitive)) return std::nullopt;
  return text.mid(prefix.size()).toString();
}

std::optional<QString> AfterEither(QStringView text, QStringView name, QStringView letter) {
  if (auto value = After(text, name)) return value;
  return After(text, letter);
}

// Applies the option when `text` (the argument without its "/" or "-") has an option's form;
// false when it has none.
bool ApplyOption(ParsedCommandLine& cl, QStringView text) {
  if (Is(text, u"?") || Is(text, u"help") || Is(text, u"h")) {
    cl.help = true;
    return true;
  }
  if (Is(text, u"merge") || Is(text, u"m")) {
    cl.merge = true;
    return true;
  }
  for (int panel = 1; panel <= kMaxPanels; ++panel) {
    if (Is(text, QStringLiteral("ro%1").arg(panel)) || (panel == 1 && Is(text, u"r"))) {
      cl.readOnly[panel - 1] = true;
      cl.highestPanel = std::max(cl.highestPanel, panel);
      return true;
    }
  }
  if (auto value = AfterEither(text, u"result:", u"r:")) {
    if (value->isEmpty())
      Warn(cl, QStringLiteral(
                   "No Pathname for /result:<mergedOutputFile> -- Argument Ignored.\r\n"));
    else
      cl.resultPath = *value;
    return true;
  }
  if (auto value = AfterEither(text, u"caption:", u"c:")) {
    if (value->isEmpty())
      Warn(cl, QStringLiteral("No caption for /caption:<caption> -- Argument Ignored.\r\n"));
    else
      cl.caption = *value;
    return true;
  }
  for (int panel = 1; panel <= kMaxPanels; ++panel) {
    auto value = AfterEither(text, QStringLiteral("title%1:").arg(panel),
                             QStringLiteral("t%1:").arg(panel));
    if (!value) continue;
    if (value->isEmpty()) {
      Warn(cl, QStringLiteral("No Title for /title%1:\"<title>\" -- Argument Ignored.\r\n")
                   .arg(panel));
    } else {
      cl.titles[panel - 1] = *value;
      cl.highestPanel = std::max(cl.highestPanel, panel);
    }
    return true;
  }
  return false;
}

void TakePath(ParsedCommandLine& cl, const QString& path) {
  if (cl.paths.size() < kMaxPanels)
    cl.paths.append(path);
  else
    Warn(cl, QStringLiteral("Ignoring Extra Pathname: '%1'\r\n").arg(path));
}

// A text that does not fit its panel field is refused here, where the user can still be told,
// rather than cut short later.
void CheckLengths(ParsedCommandLine& cl) {
  for (int i = 0; i < cl.paths.size(); ++i)
    if (cl.paths[i].size() >= PLXMGUI_PATH_SIZE)
      Fail(cl, QStringLiteral("Pathname longer than %1 characters for file/dir %2 -- Cannot "
                              "Continue.\r\n")
                   .arg(PLXMGUI_PATH_SIZE - 1)
                   .arg(i));
  if (cl.resultPath && cl.resultPath->size() >= PLXMGUI_PATH_SIZE)
    Fail(cl, QStringLiteral("Pathname longer than %1 characters for /result: -- Cannot "
                            "Continue.\r\n")
                 .arg(PLXMGUI_PATH_SIZE - 1));
  for (int panel = 1; panel <= kMaxPanels; ++panel)
    if (cl.titles[panel - 1] && cl.titles[panel - 1]->size() >= PLXMGUI_TITLE_SIZE)
      Fail(cl, QStringLiteral("Title longer than %1 characters for /title%2: -- Cannot "
                              "Continue.\r\n")
                   .arg(PLXMGUI_TITLE_SIZE - 1)
                   .arg(panel));
}

void CheckPaths(ParsedCommandLine& cl) {
  const auto count = static_cast<int>(cl.paths.size());
  if (count < cl.highestPanel || count == 1)
    Fail(cl, QStringLiteral("Not enough Pathnames -- Cannot Continue.\r\n"));
  if (cl.merge && count != kMaxPanels) {
    Warn(cl, QStringLiteral(
                 "Argument '/merge' only applies to 3 file merges -- Argument Ignored.\r\n"));
    cl.merge = false;
  }
  if (cl.resultPath && count != kMaxPanels) {
    Warn(cl, QStringLiteral("Argument '/result:<mergedOutputFile>' only applies to 3 file "
                            "merges -- Argument Ignored.\r\n"));
    cl.resultPath.reset();
  }
  int folders = 0;
  for (int i = 0; i < count; ++i) {
    const QFileInfo info(cl.paths[i]);
    if (!info.exists() && !info.isSymLink()) {
      Fail(cl, QStringLiteral("Cannot determine file type for file/dir %1 -- Cannot "
                              "Continue.\r\n")
                   .arg(i));
      continue;
    }
    cl.isFolder[i] = info.isDir();
    if (cl.isFolder[i]) ++folders;
  }
  if (folders == 0) return;
  if (count == kMaxPanels)
    Fail(cl, QStringLiteral("Please give 3 files; no directories -- Cannot Continue.\r\n"));
  else if (folders != count)
    Fail(cl, QStringLiteral("Please give all files or all directories -- Cannot Continue.\r\n"));
}

}  // namespace

ParsedCommandLine ParseCommandLine(const QStringList& arguments) {
  ParsedCommandLine cl;
  bool optionsEnded = false;
  for (const QString& argument : arguments) {
    if (optionsEnded) {
      TakePath(cl, argument);
    } else if (argument == u"--") {
      optionsEnded = true;
    } else if (argument.startsWith(u'-')) {
      if (!ApplyOption(cl, QStringView(argument).mid(1)))
        Warn(cl, QStringLiteral("Unknown argument: '%1' -- Argument Ignored.\r\n")
                     .arg(argument.left(kUnknownArgumentShown)));
    } else if (!argument.startsWith(u'/') || !ApplyOption(cl, QStringView(argument).mid(1))) {
      TakePath(cl, argument);
    }
  }
  CheckPaths(cl);
  CheckLengths(cl);
  return cl;
}

QString UsageText() {
  return QStringLiteral(
      "Command Line Usage:\r\n\r\nplxm [/? | /help] [/merge] [/result:<mergedFile>]\r\n"
      "     [/caption:\"<caption>\"]\r\n"
      "     [/title1:\"<title1>\"] [/title2:\"<title2>\"] [/title3:\"<title3>\"]\r\n"
      "     [/ro1] [/ro2] [/ro3]\r\n"
      "     { <file1> <file2> [<file3>]  |  <dir1> <dir2> }\r\n");
}

QString MessagesWithArguments(const QString& messages, const QStringList& arguments) {
  QString text = messages + QStringLiteral("\r\nCommand Line Arguments Received:\r\n\r\n");
  for (const QString& argument : arguments) text += QStringLiteral("    ") + argument + QStringLiteral("\r\n");
  return text.left(kShownMessagesCapacity);
}

}  // namespace plxm
