// Check out, edit, check in with a comment and bug ids, and undo, against tvnserver.
#include "frame_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <fstream>
#include <sstream>

#include "cfile_list_ctrl.h"
#include "check_in_dlg.h"
#include "file_view.h"
#include "list_ctrl_ex.h"
#include "status_search_dlg.h"
#include "platform/file_attributes.h"
#include "project_tree_edits.h"
#include "state_store.h"
#include "test_server.h"
#include "tree_paths.h"

using guitest::FrameFixture;

namespace {

class CheckinFlowTest : public FrameFixture
{
protected:
    explicit CheckinFlowTest(std::vector<tvntest::ReplyScriptFile> scripts = {})
        : server({"--log-requests", RequestLogPath()}, std::move(scripts))
    {
        QDir(QString::fromStdString(tvn::GetStateFolder())).removeRecursively();
        app.settings.fileCheckOut = false;
        app.settings.fileUndoCheckOut = false;
        app.settings.makeFilesReadOnly = true;
    }

    // One log per test: the tests of this program share their temporary folder.
    static std::string RequestLogPath()
    {
        return std::string(std::getenv("TMPDIR")) + "/" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-requests.jsonl";
    }

    std::string RequestLines(int code)
    {
        std::ifstream log(RequestLogPath());
        std::string line, found;
        while (std::getline(log, line))
            if (line.find("\"code\":" + std::to_string(code) + ",") != std::string::npos)
                found += line + "\n";
        return found;
    }

    void LogInWithWorkingFolder(const std::string &project)
    {
        MakeFrame();
        ExpectConnectAndLogin(server.Port(), "alice", server.Password());
        Core().RunCommand(IdConnectToServer);
        ASSERT_TRUE(WaitLoggedIn());
        ASSERT_TRUE(WaitIdle());
        folder = std::string(std::getenv("TMPDIR")) + "/work-" + std::to_string(server.Port());
        QDir().mkpath(QString::fromStdString(folder));
        ASSERT_TRUE(tvn::SetProjectWorkingFolder(tvn::FindTreeItemByPath(Core().Tree(), project), folder));
        frame->SelectProjectPath(project);
        ASSERT_TRUE(QTest::qWaitFor([&] { return WaitIdle() && tvn::FindProjectNode(Core().Tree(), project)->listingLoaded; },
                                    guitest::kWaitMs));
    }

    void SelectRow(const char *name)
    {
        CFileListCtrl &list = *frame->FileView().List();
        list.clearSelection();
        const auto rows = list.findItems(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        ASSERT_EQ(rows.size(), 1) << name;
        rows.front()->setSelected(true);
        Core().SetFocusedPane(FocusedPane::FileList);
    }

    // Logs in with a working folder for $/Docs and checks out its guide, which the check-out
    // fetches; the path of the working copy.
    std::string CheckOutGuide()
    {
        LogInWithWorkingFolder("$/Docs");
        SelectRow("guide.txt");
        Core().RunCommand(IdCheckOut);
        EXPECT_TRUE(WaitForLog("锁定文件: $/Docs/guide.txt"));
        const std::string local = folder + "/guide.txt";
        EXPECT_TRUE(QTest::qWaitFor([&] { return platform::IsRegularFile(local) && Core().BusyLevel() == 0; },
                                    guitest::kWaitMs));
        return local;
    }

    tvntest::TestServer server;
    std::string folder;
};

TEST_F(CheckinFlowTest, CheckOutEditCheckInWithBugIdsThenTheBatchResolves)
{
    LogInWithWorkingFolder("$/Docs");
    SelectRow("guide.txt");
    Core().RunCommand(IdCheckOut);
    ASSERT_TRUE(WaitForLog("锁定文件: $/Docs/guide.txt"));
    ASSERT_TRUE(WaitIdle());
    const std::string local = folder + "/guide.txt";
    // The check-out fetched the missing working copy, writable while it is checked out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform::IsRegularFile(local); }, guitest::kWaitMs));
    ASSERT_TRUE(WaitIdle());
    EXPECT_FALSE(platform::IsReadOnly(local));
    const tvn::FileEntry *entry = Core().FindEntry("$/Docs", "guide.txt");
    EXPECT_EQ(entry->checkedOutBy, "alice");
    const int before = entry->serverVersion;

    std::ofstream(local, std::ios::app) << "One more line.\r\n";
    SelectRow("guide.txt");
    Core().RunCommand(IdCheckIn);
    CCheckInDlg *dialog = Core().Checkin().Dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    dialog->findChild<QPlainTextEdit *>("1017")->setPlainText("more\nhelp");
    dialog->findChild<QLineEdit *>("1209")->setText("1, 2");
    dialog->findChild<QCheckBox *>("1206")->setChecked(true);
    dialog->findChild<QCheckBox *>("1207")->setChecked(true);
    dialog->findChild<QPushButton *>("1")->click();

    ASSERT_TRUE(WaitForLog("签入完成: $/Docs/guide.txt"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !RequestLines(132).empty() && Core().BusyLevel() == 0; }, guitest::kWaitMs));
    entry = Core().FindEntry("$/Docs", "guide.txt");
    EXPECT_EQ(entry->serverVersion, before + 1);
    EXPECT_EQ(entry->localVersion, before + 1);
    EXPECT_TRUE(entry->checkedOutBy.empty());
    EXPECT_TRUE(platform::IsReadOnly(local));
    const std::string checkIn = RequestLines(110);
    EXPECT_NE(checkIn.find("[\"Log\",\"morehelp\"]"), std::string::npos) << checkIn;
    EXPECT_NE(checkIn.find("[\"Keep-Checked-Out\",\"no\"]"), std::string::npos) << checkIn;
    const std::string resolve = RequestLines(132);
    EXPECT_NE(resolve.find("[\"Bug-IDs\",\"1, 2\"]"), std::string::npos) << resolve;
    EXPECT_NE(resolve.find("[\"Resolve-Bugs\",\"yes\"]"), std::string::npos) << resolve;
    EXPECT_NE(resolve.find("[\"Num-Files\",\"1\"]"), std::string::npos) << resolve;
    EXPECT_NE(resolve.find("[\"Log\",\"morehelp\"]"), std::string::npos) << resolve;
    const std::string body = "$/Docs/guide.txt\r\n" + std::to_string(before + 1) + "\r\n";
    EXPECT_NE(resolve.find("\"body_bytes\":" + std::to_string(body.size())), std::string::npos) << resolve;
    EXPECT_EQ(Core().Checkin().Dialog(), nullptr);
}

TEST_F(CheckinFlowTest, BrowseHandsTheChosenBugsToTheCheckInDialog)
{
    CheckOutGuide();
    ASSERT_FALSE(HasFailure());
    SelectRow("guide.txt");
    Core().RunCommand(IdCheckIn);
    CCheckInDlg *dialog = Core().Checkin().Dialog();
    ASSERT_NE(dialog, nullptr);
    auto *bugIds = dialog->findChild<QLineEdit *>("1209");
    ASSERT_TRUE(bugIds->isEnabled());  // the demo server announces bug tracking

    // Both rows chosen fill the field; OK with nothing chosen leaves it as it was. The server
    // asks for the bug-tracking account once per session.
    std::string listed;
    const std::vector<int> chooseBoth{0, 1}, chooseNone{};
    for (const std::vector<int> *rows : {&chooseBoth, &chooseNone}) {
        if (rows == &chooseBoth)
            prompts.ExpectDialog("199", [&](QDialog &login) {
                guitest::SetText(login, "1226", "alice");
                guitest::SetText(login, "1227", server.Password());
                return guitest::Press(login, "1");
            });
        prompts.ExpectDialog("197", [&](QDialog &bugs) {
            auto *list = bugs.findChild<CListCtrlEx *>("1210");
            EXPECT_EQ(list->topLevelItemCount(), 2);
            for (int row : *rows) {
                list->topLevelItem(row)->setSelected(true);
                listed += (listed.empty() ? "" : ",") + list->topLevelItem(row)->text(0).toStdString();
            }
            return guitest::Press(bugs, "1");
        });
        dialog->findChild<QPushButton *>("1208")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.Done() && Core().BusyLevel() == 0; }, guitest::kWaitMs));
        ASSERT_FALSE(listed.empty());
        EXPECT_EQ(bugIds->text().toStdString(), listed);
    }

    dialog->findChild<QPushButton *>("1")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !RequestLines(132).empty() && Core().BusyLevel() == 0; }, guitest::kWaitMs));
    const std::string resolve = RequestLines(132);
    EXPECT_NE(resolve.find("[\"Bug-IDs\",\"" + listed + "\"]"), std::string::npos) << resolve;
}

TEST_F(CheckinFlowTest, CheckInFromTheSearchResultsRemovesTheRowOnceConfirmed)
{
    CheckOutGuide();
    ASSERT_FALSE(HasFailure());
    // The server's search for this user's check-outs: its rows are the user's own.
    prompts.ExpectDialog("170", [](QDialog &criteria) {
        guitest::SetText(criteria, "1198", "Alice");
        return guitest::Press(criteria, "1");
    });
    Core().RunCommand(IdStatusSearch);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Core().searchResultsDialog.isNull(); }, guitest::kWaitMs));
    ASSERT_TRUE(WaitIdle());
    CSearchResultsDlg *results = Core().searchResultsDialog.data();
    ASSERT_EQ(results->List()->topLevelItemCount(), 1);
    EXPECT_EQ(results->List()->topLevelItem(0)->text(0).toStdString(), "$/Docs/guide.txt");
    results->List()->topLevelItem(0)->setSelected(true);
    auto *checkIn = results->findChild<QPushButton *>("1103");
    ASSERT_TRUE(checkIn->isEnabled());
    EXPECT_TRUE(results->findChild<QPushButton *>("1104")->isEnabled());   // undo check-out
    EXPECT_FALSE(results->findChild<QPushButton *>("1200")->isEnabled());  // check out
    checkIn->click();
    CCheckInDlg *dialog = Core().Checkin().Dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_FALSE(dialog->findChild<QPushButton *>("1019")->isEnabled());  // no comparison from here
    EXPECT_FALSE(dialog->findChild<QCheckBox *>("1013")->isEnabled());
    EXPECT_EQ(results->List()->topLevelItemCount(), 1);  // nothing leaves before the confirmation
    dialog->findChild<QPlainTextEdit *>("1017")->setPlainText("from the search");
    dialog->findChild<QPushButton *>("1")->click();

    ASSERT_TRUE(WaitForLog("签入完成: $/Docs/guide.txt"));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(results->List()->topLevelItemCount(), 0);
    EXPECT_NE(RequestLines(110).find("[\"Log\",\"from the search\"]"), std::string::npos) << RequestLines(110);
    EXPECT_TRUE(Core().FindEntry("$/Docs", "guide.txt")->checkedOutBy.empty());
}

TEST_F(CheckinFlowTest, UndoWithDeleteRemovesTheWorkingCopyOnlyWhenTheServerConfirms)
{
    const std::string local = CheckOutGuide();
    ASSERT_FALSE(HasFailure());

    app.settings.fileUndoCheckOut = true;
    SelectRow("guide.txt");
    prompts.ExpectDialog("179", [](QDialog &dialog) {
        dialog.show();
        auto *choice = dialog.findChild<QComboBox *>("1129");
        EXPECT_NE(choice, nullptr);
        if (choice)
            choice->setCurrentText("删除");
        return guitest::Press(dialog, "1");
    });
    Core().RunCommand(IdUndoCheckOut);
    ASSERT_TRUE(WaitForLog("解锁文件: $/Docs/guide.txt"));
    ASSERT_TRUE(WaitIdle());
    EXPECT_FALSE(platform::FileExists(local));
    const tvn::FileEntry *entry = Core().FindEntry("$/Docs", "guide.txt");
    EXPECT_TRUE(entry->checkedOutBy.empty());
    EXPECT_EQ(entry->localVersion, -1);
}

TEST_F(CheckinFlowTest, CheckOutOfAFileAnotherUserHoldsIsRefused)
{
    LogInWithWorkingFolder("$/Library/src");
    SelectRow("util.c");
    Core().RunCommand(IdCheckOut);
    ASSERT_TRUE(WaitForLog("无法锁定文件: $/Library/src/util.c"));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Core().FindEntry("$/Library/src", "util.c")->checkedOutBy, "bob");
}

// The server refuses every check-in with a 419 naming the version the working copy has: the
// client sends it once more with the refused request's own comment, then gives up with the box.
class ScriptedMergeRefusalTest : public CheckinFlowTest
{
protected:
    ScriptedMergeRefusalTest()
        : CheckinFlowTest({{110, "ANSWER always\nREPLY 419\nProject:$/Docs\nFile:guide.txt\nVersion:1\n\n"}})
    {
    }
};

TEST_F(ScriptedMergeRefusalTest, AnEqualVersionIsResentExactlyOnce)
{
    LogInWithWorkingFolder("$/Docs");
    SelectRow("guide.txt");
    Core().RunCommand(IdCheckOut);
    const std::string local = folder + "/guide.txt";
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform::IsRegularFile(local) && Core().BusyLevel() == 0; },
                                guitest::kWaitMs));
    ASSERT_EQ(Core().FindEntry("$/Docs", "guide.txt")->localVersion, 1);
    app.settings.keepCheckedOut = false;

    SelectRow("guide.txt");
    Core().RunCommand(IdCheckIn);
    CCheckInDlg *dialog = Core().Checkin().Dialog();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QPlainTextEdit *>("1017")->setPlainText("mine");
    dialog->findChild<QCheckBox *>("1051")->setChecked(true);
    prompts.ExpectMessage([](const std::string &text, unsigned) {
        EXPECT_EQ(text.rfind("签入失败: $/Docs/guide.txt.", 0), 0u) << text;
        return int(ui::IdOk);
    });
    dialog->findChild<QPushButton *>("1")->click();
    ASSERT_TRUE(WaitForLog("签入失败: $/Docs/guide.txt"));
    ASSERT_TRUE(WaitIdle());
    std::istringstream sent(RequestLines(110));
    std::vector<std::string> lines;
    for (std::string line; std::getline(sent, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    // The resend carries the refused request's choices, not the settings of now.
    EXPECT_NE(lines[1].find("[\"Log\",\"mine\"]"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("[\"Keep-Checked-Out\",\"yes\"]"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[0].substr(lines[0].find("body_bytes")), lines[1].substr(lines[1].find("body_bytes")));
}

}  // namespace
