#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "bug_id_text.h"
#include "check_in_dlg.h"
#include "dialog_test_support.h"
#include "scripted_prompts.h"

namespace {

using namespace dialogtest;

// Records what the dialog asked for, and what the dialog held when it asked.
struct RecordingHost : CheckInDlgHost
{
    void CheckInSelection(CCheckInDlg &dialog) override
    {
        ++selections;
        confirmed = dialog.confirmed;
        comment = dialog.comment;
        bugIds = dialog.bugIds;
        keepCheckedOut = dialog.keepCheckedOut;
    }
    void BrowseOpenBugs() override { ++browses; }
    void ShowDifferences() override { ++diffs; }
    void CheckInDialogClosed(CCheckInDlg &) override { ++closed; }

    int selections = 0, browses = 0, diffs = 0, closed = 0;
    bool confirmed = false, keepCheckedOut = false;
    std::string comment, bugIds;
};

TEST(BugIdText, DigitsAboveZeroBetweenSeparators)
{
    struct Case {
        const char *text;
        bool valid;
    } cases[] = {
        {"", true},         {"12", true},      {"12, 34;56", true}, {"12,,34", true},
        {" 7 ;", true},     {"12,abc", false}, {"0", false},        {"00", false},
        {"12abc", false},   {"-3", false},     {"1 2", false},      {"5,0", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AreValidBugIds(c.text), c.valid) << '"' << c.text << '"';
}

TEST(CCheckInDlg, StartsFromSettingsAndTargetAndDisablesWhatDoesNotApply)
{
    RecordingHost host;
    auto *files = new CCheckInDlg(host, {.targetIsProject = false, .diffAllowed = false,
                                         .keepCheckedOut = true, .recurseProjects = true});
    Open(*files);
    EXPECT_TRUE(Get<QCheckBox>(*files, CCheckInDlg::kIdKeepCheckedOut).isChecked());
    EXPECT_FALSE(Get<QCheckBox>(*files, CCheckInDlg::kIdRecursive).isChecked());
    EXPECT_FALSE(Get<QWidget>(*files, CCheckInDlg::kIdRecursive).isEnabled());
    EXPECT_FALSE(Get<QWidget>(*files, CCheckInDlg::kIdDiff).isEnabled());
    EXPECT_FALSE(Get<QWidget>(*files, CCheckInDlg::kIdBugIds).isEnabled());
    EXPECT_FALSE(Get<QWidget>(*files, CCheckInDlg::kIdBrowse).isEnabled());

    auto *project = new CCheckInDlg(host, {.targetIsProject = true, .diffAllowed = true,
                                           .recurseProjects = true, .bugTracking = true});
    Open(*project);
    EXPECT_TRUE(Get<QCheckBox>(*project, CCheckInDlg::kIdRecursive).isChecked());
    EXPECT_TRUE(Get<QWidget>(*project, CCheckInDlg::kIdRecursive).isEnabled());
    EXPECT_TRUE(Get<QWidget>(*project, CCheckInDlg::kIdDiff).isEnabled());
    EXPECT_TRUE(Get<QWidget>(*project, CCheckInDlg::kIdBugIds).isEnabled());
    Press(*project, CCheckInDlg::kIdBrowse);
    Press(*project, CCheckInDlg::kIdDiff);
    EXPECT_EQ(host.browses, 1);
    EXPECT_EQ(host.diffs, 1);
    project->SetBugIds({});
    EXPECT_TRUE(Get<QLineEdit>(*project, CCheckInDlg::kIdBugIds).text().isEmpty());
    project->SetBugIds({"7", "3", "12"});
    EXPECT_EQ(Get<QLineEdit>(*project, CCheckInDlg::kIdBugIds).text(), "7,3,12");
    delete files;
    delete project;
}

// A refused bug-id text keeps the dialog open and sends nothing; the Cancel after it runs the
// selection unconfirmed, so nothing is checked in either.
TEST(CCheckInDlg, RefusedBugIdsKeepTheDialogAndCancelSendsNothing)
{
    RecordingHost host;
    QPointer<CCheckInDlg> dialog = new CCheckInDlg(host, {.bugTracking = true});
    Open(*dialog);
    Get<QLineEdit>(*dialog, CCheckInDlg::kIdBugIds).setText("12,abc");
    {
        tvntest::ScriptedPrompts prompts;
        prompts.ExpectMessage(kBadBugIdsMessage);
        PressOk(*dialog);
    }
    EXPECT_EQ(host.selections, 0);
    ASSERT_TRUE(dialog->isVisible());
    Press(*dialog, TvnDialog::kIdCancel);
    EXPECT_EQ(host.selections, 1);
    EXPECT_FALSE(host.confirmed);
    EXPECT_EQ(host.closed, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST(CCheckInDlg, OkHandsTheValuesToTheHostAndDeletesItself)
{
    RecordingHost host;
    QPointer<CCheckInDlg> dialog = new CCheckInDlg(host, {.bugTracking = true});
    Open(*dialog);
    Get<QPlainTextEdit>(*dialog, CCheckInDlg::kIdComment).setPlainText("fixed\nthe crash");
    Get<QLineEdit>(*dialog, CCheckInDlg::kIdBugIds).setText("12, 34;56");
    Get<QCheckBox>(*dialog, CCheckInDlg::kIdKeepCheckedOut).setChecked(true);
    PressOk(*dialog);
    EXPECT_EQ(host.selections, 1);
    EXPECT_TRUE(host.confirmed);
    EXPECT_EQ(host.comment, "fixed\nthe crash");
    EXPECT_EQ(host.bugIds, "12, 34;56");
    EXPECT_TRUE(host.keepCheckedOut);
    EXPECT_TRUE(dialog->closing);
    // A busy cursor arriving after the close must not touch the closing dialog.
    dialog->SetControlsCursor(Qt::WaitCursor);
    EXPECT_NE(dialog->cursor().shape(), Qt::WaitCursor);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

}  // namespace
