#include "tool_shell.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "command_line_split.h"
#include "platform/settings_store.h"
#include "plxmgui_settings_key.h"
#include "scripted_prompts.h"
#include "tool_window.h"
#include "usage_dialog.h"

namespace plxm {
namespace {

QString Text(const char16_t* field) { return QString::fromUtf16(field); }

// A shell over the tool's interface, with files a, b, c and folders d1, d2 in a private folder
// and its own settings file.
class ToolShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    for (const char* name : {"a", "b", "c"}) {
      QFile file(Path(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(QByteArray("line ") + name + "\n");
    }
    for (const char* name : {"d1", "d2"}) ASSERT_TRUE(QDir(dir_.path()).mkdir(name));
    table_ = PLXMGUI_GetInterface();
    shell_ = std::make_unique<ToolShell>(*table_, settingsFile_);
  }
  void TearDown() override {
    shell_.reset();
    PLXMGUI_ReleaseInterface(table_);
  }

  QString Path(const char* name) const { return dir_.filePath(name); }
  // A command line of the program's name and these arguments.
  static QString Line(const QStringList& arguments) {
    return JoinCommandLine(QStringList{"plxm"} + arguments);
  }

  QTemporaryDir dir_;
  std::string settingsFile_ = dir_.filePath("hive.reg").toStdString();
  const PLXMGUI_InterfaceTable* table_ = nullptr;
  std::unique_ptr<ToolShell> shell_;
};

TEST_F(ToolShellTest, TwoFilesOpenADiffWithoutAnyDialog) {
  tvntest::ScriptedPrompts prompts;
  ToolWindow* window = shell_->NewWindow();
  ASSERT_NE(window, nullptr);
  shell_->OpenCommandLine(*window, Line({Path("a"), Path("b")}));
  EXPECT_TRUE(window->HaveFiles());
  PanelDescriptor left{}, right{};
  ASSERT_EQ(table_->GetDiffPanels(window->MainWindowHandle(), &left, &right), PLXMGUI_OK);
  EXPECT_EQ(Text(left.path), Path("a"));
  EXPECT_EQ(Text(right.path), Path("b"));
}

TEST_F(ToolShellTest, TheClientsMergeLineOpensAMergeWithItsTitlesAndReadOnlyPanels) {
  tvntest::ScriptedPrompts prompts;
  prompts.ExpectDialog("205", [](QDialog&) { return 1; });  // the automatic merge's result
  ToolWindow* window = shell_->NewWindow();
  shell_->OpenCommandLine(
      *window, Line({"/ro1", "/ro3", "/merge", "/title1:Your working version",
                     "/title2:Merge Result", "/title3:Latest version on server",
                     "/result:" + Path("a"), Path("a"), Path("b"), Path("c"), "/caption:X"}));
  ASSERT_TRUE(window->HaveFiles());
  EXPECT_EQ(window->windowTitle(), "Orrick Twinmend X");
  PanelDescriptor panels[3] = {};
  ASSERT_EQ(table_->GetMergePanels(window->MainWindowHandle(), &panels[0], &panels[1], &panels[2]),
            PLXMGUI_OK);
  EXPECT_EQ(Text(panels[0].title), "Your working version");
  EXPECT_EQ(Text(panels[1].title), "Merge Result");
  EXPECT_EQ(Text(panels[2].path), Path("c"));
  EXPECT_EQ(panels[0].readOnly, 1);
  EXPECT_EQ(panels[1].readOnly, 0);
  EXPECT_EQ(panels[2].readOnly, 1);
}

TEST_F(ToolShellTest, TwoFoldersOpenAFolderComparison) {
  tvntest::ScriptedPrompts prompts;
  ToolWindow* window = shell_->NewWindow();
  shell_->OpenCommandLine(*window, Line({Path("d1"), Path("d2")}));
  PanelDescriptor left{}, right{};
  EXPECT_EQ(table_->GetDiffPanels(window->MainWindowHandle(), &left, &right), PLXMGUI_OK);
  EXPECT_EQ(table_->QueryCommand(window->MainWindowHandle(), PLXMGUI_CMD_SAVE), 1)
      << "a folder comparison saves nothing";
}

TEST_F(ToolShellTest, AFatalLineShowsItsMessagesWithTheArgumentsAndOpensNothing) {
  tvntest::ScriptedPrompts prompts;
  QString shown;
  prompts.ExpectDialog("3124", [&](QDialog& dialog) {
    shown = dialog.findChild<QPlainTextEdit*>("3202")->toPlainText();
    return 2;
  });
  ToolWindow* window = shell_->NewWindow();
  shell_->OpenCommandLine(*window, Line({"/ro3", Path("a"), Path("b")}));
  EXPECT_EQ(shown, ForDisplay("Not enough Pathnames -- Cannot Continue.\r\n\r\n"
                              "Command Line Arguments Received:\r\n\r\n    plxm\r\n    /ro3\r\n"
                              "    " + Path("a") + "\r\n    " + Path("b") + "\r\n"));
  EXPECT_FALSE(window->HaveFiles());
  PanelDescriptor left{}, right{};
  EXPECT_EQ(table_->GetDiffPanels(window->MainWindowHandle(), &left, &right),
            PLXMGUI_NOT_APPLICABLE);
}

TEST_F(ToolShellTest, AWarningIsShownAndTheDiffStillOpens) {
  tvntest::ScriptedPrompts prompts;
  prompts.ExpectDialog("3124", [](QDialog& dialog) {
    EXPECT_TRUE(dialog.findChild<QPlainTextEdit*>("3202")->toPlainText().startsWith(
        "Argument '/merge' only applies to 3 file merges -- Argument Ignored.\n"));
    return 1;
  });
  ToolWindow* window = shell_->NewWindow();
  shell_->OpenCommandLine(*window, Line({"/merge", Path("a"), Path("b")}));
  EXPECT_TRUE(window->HaveFiles());
}

TEST_F(ToolShellTest, HelpAloneShowsTheUsageWithoutMessages) {
  tvntest::ScriptedPrompts prompts;
  prompts.ExpectDialog("3124", [](QDialog& dialog) {
    EXPECT_TRUE(dialog.findChild<QPlainTextEdit*>("3200")->toPlainText().startsWith(
        "Command Line Usage:\n\nplxm [/? | /help]"));
    EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("3202")->toPlainText(), "");
    return 1;
  });
  ToolWindow* window = shell_->NewWindow();
  shell_->OpenCommandLine(*window, Line({"/?"}));
  EXPECT_FALSE(window->HaveFiles());
  // The program's name alone opens nothing and shows nothing.
  shell_->OpenCommandLine(*window, Line({}));
}

TEST_F(ToolShellTest, TheFolderViewsRequestReusesAWindowShowingThePairUnlessTold) {
  tvntest::ScriptedPrompts prompts;
  ToolWindow* first = shell_->NewWindow();
  shell_->OpenCommandLine(*first, Line({Path("a"), Path("b")}));
  const auto post = [&](PlxmguiOpenFilePair pair) {
    QApplication::postEvent(first, new PlxmguiRequestEvent(PLXMGUI_SHELL_WINDOW_ID,
                                                           PlxmguiRequestEvent::kOpenFilePair,
                                                           std::move(pair)));
    QApplication::processEvents();
  };
  post({.forceNewWindow = false, .leftPath = Path("a"), .rightPath = Path("b")});
  EXPECT_EQ(shell_->Windows().size(), 1u) << "the pair is shown already";
  post({.forceNewWindow = false, .leftPath = Path("a"), .rightPath = Path("c")});
  EXPECT_EQ(shell_->Windows().size(), 2u) << "another pair";
  post({.forceNewWindow = true, .leftPath = Path("a"), .rightPath = Path("b")});
  ASSERT_EQ(shell_->Windows().size(), 3u);
  PanelDescriptor left{}, right{};
  ASSERT_EQ(table_->GetDiffPanels(shell_->Windows().back()->MainWindowHandle(), &left, &right),
            PLXMGUI_OK);
  EXPECT_EQ(Text(left.path), Path("a"));
}

TEST_F(ToolShellTest, MenusRunInterfaceCommandsAndAreEnabledAsTheMainWindowSays) {
  tvntest::ScriptedPrompts prompts;
  ToolWindow* window = shell_->NewWindow();
  QMenu* fileMenu = window->menuBar()->findChildren<QMenu*>().first();
  QAction* save = window->findChild<QAction*>("3110");
  QAction* reload = window->findChild<QAction*>("3115");
  ASSERT_TRUE(save && reload);
  EXPECT_EQ(save->text(), "保存文件 (Ctrl+S)");
  emit fileMenu->aboutToShow();
  EXPECT_FALSE(save->isEnabled()) << "nothing to save without a document";
  shell_->OpenCommandLine(*window, Line({Path("a"), Path("b")}));
  emit fileMenu->aboutToShow();
  EXPECT_TRUE(save->isEnabled());
  EXPECT_TRUE(reload->isEnabled());
}

TEST_F(ToolShellTest, TheHelpCommandSaysSoWhenThereIsNoHelpFile) {
  tvntest::ScriptedPrompts prompts;
  prompts.ExpectMessage("无法找到或载入帮助文件。");
  ToolWindow* window = shell_->NewWindow();
  window->findChild<QAction*>("3112")->trigger();
}

TEST_F(ToolShellTest, TheLastWindowToCloseWritesTheStateTheFirstWindowStartsFrom) {
  {
    platform::SettingsStore store(settingsFile_);
    store.WriteString(plxmgui::kToolSettingsKey, "WindowState", "xywh:-50,20,99999,300");
  }
  tvntest::ScriptedPrompts prompts;
  ToolWindow* window = shell_->NewWindow();
  const QSize screen = QGuiApplication::primaryScreen()->virtualGeometry().size();
  EXPECT_EQ(window->pos(), QPoint(0, 20));
  EXPECT_EQ(window->size(), QSize(screen.width(), 300));
  window->resize(400, 250);
  window->move(30, 40);
  ASSERT_TRUE(window->close());
  QTest::qWait(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shell_->Windows().empty());
  const platform::SettingsStore store(settingsFile_);
  EXPECT_EQ(store.ReadString(plxmgui::kToolSettingsKey, "WindowState", ""), "xywh:30,40,400,250");
}

}  // namespace
}  // namespace plxm

namespace plxm {
namespace {

TEST_F(ToolShellTest, AWindowWhoseSaveFailedStaysOpen) {
  // Only the right side changed: the automatic merge takes it into the centre.
  for (const auto& [name, text] : {std::pair{"a", "line\n"}, std::pair{"b", "line\n"},
                                   std::pair{"c", "line\nmore\n"}}) {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  tvntest::ScriptedPrompts prompts;
  prompts.ExpectDialog("205", [](QDialog&) { return 1; })
      .ExpectMessage("保存更改到 Center Panel?", ui::IdYes)
      .ExpectMessage("无法保存 Center Panel!");
  ToolWindow* window = shell_->NewWindow();
  shell_->OpenCommandLine(*window, Line({"/ro1", "/ro3", "/merge", "/result:" + Path("gone/out"),
                                         Path("a"), Path("b"), Path("c")}));
  ASSERT_TRUE(window->HaveFiles());
  EXPECT_FALSE(window->close());
  EXPECT_EQ(shell_->Windows().size(), 1u);
}

TEST_F(ToolShellTest, TheMergeMenusNavigationFollowsWhereTheCurrentPanelStands) {
  // Two hundred lines: a change of mine alone at line 40, conflicts at 100 and 160.
  QByteArray original, modified, latest;
  for (int line = 1; line <= 200; ++line) {
    const QByteArray text = "line " + QByteArray::number(line);
    original += text + "\n";
    modified += text + (line == 40 || line == 100 || line == 160 ? " mine\n" : "\n");
    latest += text + (line == 100 || line == 160 ? " theirs\n" : "\n");
  }
  const std::pair<const char*, QByteArray> files[] = {
      {"a", modified}, {"b", original}, {"c", latest},
      {"short-a", "a\nb mine\nc\n"}, {"short-b", "a\nb\nc\n"}, {"short-c", "a\nb theirs\nc\n"}};
  for (const auto& [name, text] : files) {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  struct Case {
    const char* why;
    const char* prefix;  // of the three files
    int nextConflicts;   // chosen from the menu before it opens again
    bool next, previous, nextConflict, previousConflict;
  };
  const Case cases[] = {
      {"every change of a short merge is in view already: nothing to go to", "short-", 0, false,
       false, false, false},
      {"at the first change", "", 0, true, false, true, false},
      {"at the first conflict", "", 1, true, true, true, false},
      {"at the last conflict, which is the last change", "", 2, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    tvntest::ScriptedPrompts prompts;
    prompts.ExpectDialog("205", [](QDialog&) { return 0; });
    ToolWindow* window = shell_->NewWindow();
    ASSERT_NE(window, nullptr);
    window->show();
    const QString prefix = QString::fromUtf8(c.prefix);
    shell_->OpenCommandLine(*window, Line({"/ro1", "/ro3", "/merge", "/result:" + Path("out"),
                                           dir_.filePath(prefix + "a"), dir_.filePath(prefix + "b"),
                                           dir_.filePath(prefix + "c")}));
    ASSERT_TRUE(window->HaveFiles());
    QAction* next = window->findChild<QAction*>("3119");
    QAction* previous = window->findChild<QAction*>("3120");
    QAction* nextConflict = window->findChild<QAction*>("3127");
    QAction* previousConflict = window->findChild<QAction*>("3128");
    ASSERT_TRUE(next && previous && nextConflict && previousConflict);
    auto* mergeMenu = qobject_cast<QMenu*>(next->parent());
    ASSERT_NE(mergeMenu, nullptr);
    for (int step = 0; step < c.nextConflicts; ++step) {
      emit mergeMenu->aboutToShow();
      ASSERT_TRUE(nextConflict->isEnabled());
      nextConflict->trigger();
    }
    emit mergeMenu->aboutToShow();
    EXPECT_EQ(next->isEnabled(), c.next);
    EXPECT_EQ(previous->isEnabled(), c.previous);
    EXPECT_EQ(nextConflict->isEnabled(), c.nextConflict);
    EXPECT_EQ(previousConflict->isEnabled(), c.previousConflict);
  }
}

}  // namespace
}  // namespace plxm
