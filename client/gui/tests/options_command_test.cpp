// The options command: what the window does after the sheet's OK.
#include "frame_fixture.h"

#include <QCheckBox>
#include <QTabWidget>

#include "options_dlg.h"

using guitest::FrameFixture;

namespace {

class OptionsCommandTest : public FrameFixture
{
};

TEST_F(OptionsCommandTest, OkRestartsTheTimersAndAppliesTheLogLimit)
{
    app.settings.sendKeepAlive = false;
    MakeFrame();
    ASSERT_FALSE(Core().TimerRunning(MainFrameCore::KeepAliveTimer));
    prompts.ExpectDialog("OptionsSheet", [](QDialog &dialog) {
        auto &sheet = static_cast<client_options::COptionsDlg &>(dialog);
        sheet.show();
        for (const char *page : {"159", "160"}) {
            QWidget *shown = sheet.Tabs()->findChild<QWidget *>(page);
            sheet.Tabs()->setCurrentWidget(shown);
        }
        QWidget &general = *sheet.Tabs()->findChild<QWidget *>("159");
        general.findChild<QCheckBox *>("1089")->click();
        general.findChild<QLineEdit *>("1090")->setText("3");
        sheet.Tabs()->findChild<QWidget *>("160")->findChild<QLineEdit *>("1037")->setText("2");
        return guitest::Press(dialog, "1");
    });
    Core().RunCommand(IdOptions);
    ASSERT_TRUE(prompts.Done());
    EXPECT_TRUE(Core().TimerRunning(MainFrameCore::KeepAliveTimer));
    for (const char *line : {"a", "b", "c"})
        frame->AppendLogLine(line);
    EXPECT_EQ(frame->MessageView().LineCount(), 2);
}

TEST_F(OptionsCommandTest, CancelChangesNothing)
{
    MakeFrame();
    const int lines = app.settings.mwSaveLines;
    prompts.ExpectDialog("OptionsSheet", [](QDialog &dialog) { return guitest::Press(dialog, "2"); });
    Core().RunCommand(IdOptions);
    EXPECT_EQ(app.settings.mwSaveLines, lines);
    EXPECT_EQ(frame->MessageView().LineLimit(), lines);
}

}  // namespace
