#include "platform/prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/qt_prompts.h"
#include "scripted_prompts.h"

namespace {

using tvntest::ScriptedPrompts;

TEST(ScriptedPrompts, AnswersInOrderAndRestoresThePreviousPrompts) {
  ui::Prompts* before = &ui::CurrentPrompts();
  {
    ScriptedPrompts prompts;
    EXPECT_EQ(&ui::CurrentPrompts(), &prompts);
    QDialog dialog;
    dialog.setObjectName("136");
    prompts.ExpectMessage("first", ui::IdYes)
        .ExpectDialog("136", [](QDialog& shown) {
          shown.setWindowTitle("filled");
          return ui::IdOk;
        })
        .ExpectMessage([](const std::string& text, unsigned flags) {
          EXPECT_EQ(text, "third");
          EXPECT_EQ(flags, ui::MbYesNoCancel);
          return ui::IdNo;
        });
    EXPECT_EQ(ui::CurrentPrompts().Message("first", ui::MbYesNo), ui::IdYes);
    EXPECT_EQ(ui::CurrentPrompts().RunModal(dialog), ui::IdOk);
    EXPECT_EQ(dialog.windowTitle(), "filled");
    EXPECT_EQ(ui::CurrentPrompts().Message("third", ui::MbYesNoCancel), ui::IdNo);
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(prompts.Messages(), (std::vector<std::string>{"first", "third"}));
  }
  EXPECT_EQ(&ui::CurrentPrompts(), before);
}

TEST(PromptSeam, AskingWithNothingInstalledStopsWithAMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the QApplication has threads of its own
  ui::Prompts* before = ui::InstallPrompts(nullptr);
  EXPECT_DEATH(ui::CurrentPrompts(), "no prompts installed");
  ui::InstallPrompts(before);
}

TEST(ScriptedPrompts, UnexpectedPromptFailsAndAnswersCancel) {
  ScriptedPrompts prompts;
  prompts.ExpectMessage("expected text");
  int answer = 0;
  EXPECT_NONFATAL_FAILURE(answer = prompts.Message("other text", ui::MbOkCancel, ""),
                          "unexpected message box: other text");
  EXPECT_EQ(answer, ui::IdCancel);
  QDialog dialog;
  dialog.setObjectName("200");
  EXPECT_NONFATAL_FAILURE(answer = prompts.RunModal(dialog), "unexpected dialog: 200");
  EXPECT_EQ(answer, ui::IdCancel);
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(prompts.FileName({})), "unexpected file chooser");
  EXPECT_EQ(prompts.Message("expected text", ui::MbOk, ""), ui::IdOk);
}

TEST(ScriptedPrompts, ExpectedPromptThatNeverCameFails) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedPrompts prompts;
        prompts.ExpectMessage("never shown");
      },
      "expected message box never came: never shown");
}

// Presses a button of the message box once it is up, as a user would.
void PressLater(QMessageBox::StandardButton button) {
  QTimer::singleShot(0, [button] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    if (button == QMessageBox::NoButton)
      box->reject();
    else
      box->button(button)->click();
  });
}

TEST(QtPrompts, MessageBoxButtonsGiveTheAnswersOfTheirFlags) {
  struct Case {
    unsigned flags;
    QMessageBox::StandardButton pressed;
    int answer;
  };
  const Case cases[] = {
      {ui::MbOk, QMessageBox::Ok, ui::IdOk},
      {ui::MbOkCancel | ui::MbIconQuestion, QMessageBox::Cancel, ui::IdCancel},
      {ui::MbYesNo, QMessageBox::Yes, ui::IdYes},
      {ui::MbYesNoCancel | ui::MbDefButton2, QMessageBox::No, ui::IdNo},
      {ui::MbRetryCancel, QMessageBox::Retry, ui::IdRetry},
      {ui::MbAbortRetryIgnore, QMessageBox::Ignore, ui::IdIgnore},
      {ui::MbYesNo, QMessageBox::NoButton, ui::IdNo},  // closed without a button
  };
  ui::QtPrompts prompts;
  for (const Case& c : cases) {
    PressLater(c.pressed);
    EXPECT_EQ(prompts.Message("question", c.flags, "caption"), c.answer) << "flags " << c.flags;
  }
}

TEST(QtPrompts, ExecutableFilterListsOnlyFilesTheUserMayRun) {
  ui::FileNameSpec spec;
  spec.caption = "choose";
  spec.initialPath = QDir::tempPath().toStdString();
  spec.filter = "可执行文件 (*);;所有文件 (*)";
  spec.executableFilter = "可执行文件 (*)";
  QDir::Filters whileExecutables;
  QDir::Filters afterSwitching;
  QTimer::singleShot(0, [&] {
    auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(chooser, nullptr);
    whileExecutables = chooser->filter();
    auto* types = chooser->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    QTest::keyClick(types, Qt::Key_Down);  // the user choosing the second entry
    afterSwitching = chooser->filter();
    chooser->reject();
  });
  ui::QtPrompts prompts;
  EXPECT_EQ(prompts.FileName(spec), std::nullopt);
  EXPECT_TRUE(whileExecutables.testFlag(QDir::Executable));
  EXPECT_TRUE(whileExecutables.testFlag(QDir::AllDirs));
  EXPECT_FALSE(afterSwitching.testFlag(QDir::Executable));
}

}  // namespace
