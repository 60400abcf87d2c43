// The graphical client's merge line, end to end: the tool merges, saves to the result path, and
// the result has the bytes a plain three-way merge gives, line ends included.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "command_line_split.h"
#include "scripted_prompts.h"
#include "tool_shell.h"
#include "tool_window.h"

namespace plxm {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

TEST(MergeLineTest, SavingTheMergeWritesWhatAThreeWayMergeGivesByteForByte) {
  const QString git = QStandardPaths::findExecutable("git");
  if (git.isEmpty()) GTEST_SKIP() << "git is not installed: no reference merge to compare with";
  struct Case {
    const char* why;
    QByteArray original, modified, latest;
  };
  const Case cases[] = {
      {"CR LF throughout", "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n",
       "one\r\nTWO\r\nthree\r\nfour\r\nfive\r\n", "one\r\ntwo\r\nthree\r\nfour\r\nFIVE\r\nsix\r\n"},
      {"LF only, a deletion and an insertion", "a\nb\nc\nd\ne\nf\n", "a\nc\nd\ne\nf\n",
       "a\nb\nc\nd\ne\nf\ng\n"},
      {"mixed line ends stay each line's own", "a\r\nb\nc\r\nd\ne\r\nf\n",
       "a\r\nB\nc\r\nd\ne\r\nf\n", "a\r\nb\nc\r\nd\nE\nf\n"},
      // White space and case are ignored for showing the comparison (the defaults), never for
      // merging: the edit on the left would otherwise count as common text and be lost.
      {"an edit of white space or case only is still merged", "a\nb\nc\nd\ne\nf\n",
       "a\nb \nC\nd\ne\nf\n", "a\nb\nc\nd\ne\nf\ng\n"},
      {"no line end at the end", "x\ny\nz\nlast", "X\ny\nz\nlast", "x\ny\nz\nlast\nw"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    QTemporaryDir dir;
    const QString original = dir.filePath("original"), modified = dir.filePath("modified"),
                  latest = dir.filePath("latest"), out = dir.filePath("out");
    Write(original, c.original);
    Write(modified, c.modified);
    Write(latest, c.latest);
    QProcess reference;
    reference.start(git, {"merge-file", "-p", modified, original, latest});
    ASSERT_TRUE(reference.waitForFinished());
    ASSERT_EQ(reference.exitCode(), 0) << "the case has a conflict";
    const QByteArray expected = reference.readAllStandardOutput();

    const PLXMGUI_InterfaceTable* table = PLXMGUI_GetInterface();
    {
      tvntest::ScriptedPrompts prompts;
      prompts.ExpectDialog("205", [](QDialog&) { return 1; });
      ToolShell shell(*table, dir.filePath("hive.reg").toStdString());
      ToolWindow* window = shell.NewWindow();
      shell.OpenCommandLine(
          *window, JoinCommandLine({"plxm", "/ro1", "/ro3", "/merge", "/title1:Your working version",
                                    "/title2:Merge Result", "/title3:Latest version on server",
                                    "/result:" + out, modified, original, latest}));
      ASSERT_TRUE(window->HaveFiles());
      EXPECT_EQ(table->QueryCommand(window->MainWindowHandle(), PLXMGUI_CMD_SAVE), 0);
      EXPECT_EQ(table->QueryCommand(window->MainWindowHandle(), PLXMGUI_CMD_MERGE_ALL), 1)
          << "merged already";
      EXPECT_EQ(table->RunCommand(window->MainWindowHandle(), PLXMGUI_CMD_SAVE), PLXMGUI_OK);
      EXPECT_EQ(table->QuerySave(window->MainWindowHandle()), PLXMGUI_OK) << "nothing unsaved";
    }
    PLXMGUI_ReleaseInterface(table);
    EXPECT_EQ(ReadAll(out), expected);
    EXPECT_EQ(ReadAll(original), c.original) << "the centre's input is never written";
  }
}

}  // namespace
}  // namespace plxm
