// Check out, edit, check in with a comment and bug ids, and undo, against tvnserver.
#include "frame_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/time.h>

#include "cfile_list_ctrl.h"
#include "add_files_comment_dlg.h"
#include "add_files_dlg.h"
#include "check_in_dlg.h"
#include "fake_program.h"
#include "file_view.h"
#include "list_ctrl_ex.h"
#include "status_search_dlg.h"
#include "platform/file_attributes.h"
#include "project_tree_edits.h"
#include "state_store.h"
#include "test_server.h"
#include "tree_paths.h"
#include "wire_codes.h"
#include "wire_test_client.h"

using guitest::FrameFixture;

namespace {

// The demo's $/Docs/guide.txt as the server stores it.
constexpr char kGuide[] = "How to start\r\n\r\nRun the server.\r\n";

class CheckinFlowTest : public FrameFixture
{
protected:
    explicit CheckinFlowTest(std::vector<std::string> serverOptions = {},
                             std::vector<tvntest::ReplyScriptFile> scripts = {})
        : server(WithRequestLog(std::move(serverOptions)), std::move(scripts))
    {
        QDir(QString::fromStdString(tvn::GetStateFolder())).removeRecursively();
        app.settings.fileCheckOut = false;
        app.settings.fileUndoCheckOut = false;
        app.settings.makeFilesReadOnly = true;
    }

    static std::vector<std::string> WithRequestLog(std::vector<std::string> options)
    {
        options.insert(options.end(), {"--log-requests", RequestLogPath()});
        return options;
    }

    // One log per test: the tests of this program share their temporary folder.
    static std::string RequestLogPath()
    {
        // A parameterised test's name holds a '/'.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        return std::string(std::getenv("TMPDIR")) + "/" + name + "-requests.jsonl";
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

    void LogInWithWorkingFolder(const std::string &projectPath)
    {
        project = projectPath;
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

    // Checks the row out through the window and waits until the working copy is there and the
    // lock is recorded; the working copy's path.
    std::string CheckOutRow(const char *name)
    {
        SelectRow(name);
        Core().RunCommand(IdCheckOut);
        const std::string local = folder + "/" + name;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const tvn::FileEntry *entry = Core().FindEntry(project, name);
                return platform::IsRegularFile(local) && Core().BusyLevel() == 0 && entry &&
                       entry->checkedOutBy == "alice";
            },
            guitest::kWaitMs))
            << name;
        return local;
    }

    // Opens the check-in dialog for the row and confirms it with this comment.
    void CheckInRow(const char *name, const std::string &comment)
    {
        SelectRow(name);
        Core().RunCommand(IdCheckIn);
        CCheckInDlg *dialog = Core().Checkin().Dialog();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QPlainTextEdit *>("1017")->setPlainText(QString::fromStdString(comment));
        dialog->findChild<QPushButton *>("1")->click();
    }

    // Another user's session beside the window's.
    std::unique_ptr<tvntest::WireTestClient> LoggedIn(const std::string &user)
    {
        auto client = std::make_unique<tvntest::WireTestClient>(server.Port());
        const auto reply = client->Login(user, server.Password());
        EXPECT_TRUE(reply && reply->code == wire::Success) << user;
        return client;
    }

    // bob replaces the file's text on the server with a check-in of his own.
    void BobChecksIn(const std::string &file, const std::string &text)
    {
        auto bob = LoggedIn("bob");
        const tvntest::Headers which = {{"Project", project}, {"File", file}};
        ASSERT_EQ(bob->Call(wire::CheckOutFile, which)->code, wire::FileLocked);
        tvntest::Headers checkIn = which;
        checkIn.emplace_back("Keep-Checked-Out", "no");
        ASSERT_EQ(bob->Call(wire::CheckInFile, checkIn, text)->code, wire::CheckinComplete);
    }

    static std::string FileText(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Writes the file as the user's editor would; its time moves away from the one recorded at
    // the fetch even within the same second, so the copy counts as changed.
    static void WriteText(const std::string &path, const std::string &text)
    {
        platform::SetReadOnly(path, false);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        const timeval anHourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
        utimes(path.c_str(), anHourAgo);
    }

    // Each request of these codes the server was sent, as "<code> <cookie>".
    std::vector<std::string> SentWithCookies(std::initializer_list<int> codes)
    {
        std::ifstream log(RequestLogPath());
        std::vector<std::string> sent;
        for (std::string line; std::getline(log, line);) {
            const int code = std::stoi(line.substr(line.find("\"code\":") + 7));
            if (std::find(codes.begin(), codes.end(), code) == codes.end())
                continue;
            const std::string key = "[\"Client-Cookie\",\"";
            const size_t at = line.find(key);
            const std::string cookie =
                at == std::string::npos ? "" : line.substr(at + key.size(), line.find('"', at + key.size()) - at - key.size());
            sent.push_back(std::to_string(code) + " " + cookie);
        }
        return sent;
    }

    tvntest::TestServer server;
    std::string folder;
    std::string project;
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
    LogInWithWorkingFolder("$/Docs");
    CheckOutRow("guide.txt");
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
    LogInWithWorkingFolder("$/Docs");
    CheckOutRow("guide.txt");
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

// Undo of a check-out whose working copy was changed: the prompt's choice decides what becomes
// of the copy, and a deletion waits for the server's confirmation.
struct UndoCase
{
    const char *choice;  // the text in the local-copy list
    bool kept;
    bool keepsEdit;      // the copy still holds the user's change
    bool readOnly;
};

class UndoCheckOutTest : public CheckinFlowTest, public ::testing::WithParamInterface<UndoCase>
{
};

TEST_P(UndoCheckOutTest, TheLocalCopyChoiceDecidesWhatBecomesOfTheChangedCopy)
{
    const UndoCase &c = GetParam();
    app.settings.promptForModifiedLocalFiles = false;
    app.settings.handleModifiedLocalFiles = "覆盖";
    LogInWithWorkingFolder("$/Docs");
    const std::string local = CheckOutRow("guide.txt");
    WriteText(local, "my unfinished change\r\n");

    app.settings.fileUndoCheckOut = true;
    SelectRow("guide.txt");
    prompts.ExpectDialog("179", [&](QDialog &dialog) {
        dialog.show();
        auto *choice = dialog.findChild<QComboBox *>("1129");
        EXPECT_NE(choice, nullptr);
        if (choice)
            choice->setCurrentText(QString::fromUtf8(c.choice));
        return guitest::Press(dialog, "1");
    });
    Core().RunCommand(IdUndoCheckOut);
    ASSERT_TRUE(WaitForLog("解锁文件: $/Docs/guide.txt"));
    ASSERT_TRUE(WaitIdle());
    const tvn::FileEntry *entry = Core().FindEntry("$/Docs", "guide.txt");
    EXPECT_TRUE(entry->checkedOutBy.empty());
    ASSERT_EQ(platform::FileExists(local), c.kept);
    if (!c.kept) {
        EXPECT_EQ(entry->localVersion, -1);
        return;
    }
    EXPECT_EQ(FileText(local), c.keepsEdit ? "my unfinished change\r\n" : kGuide);
    EXPECT_EQ(platform::IsReadOnly(local), c.readOnly);
}

INSTANTIATE_TEST_SUITE_P(Choices, UndoCheckOutTest,
                         ::testing::Values(UndoCase{"替换", true, false, true},
                                           UndoCase{"保留", true, true, false},
                                           UndoCase{"删除", false, false, false}));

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
        : CheckinFlowTest({}, {{110, "ANSWER always\nREPLY 419\nProject:$/Docs\nFile:guide.txt\nVersion:1\n\n"}})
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

// Edit: a check-out after which the working copy opens in the configured editor, here a stand-in
// that records its arguments.
struct EditCase
{
    const char *why;
    bool dontReplaceLocalCopy;
    enum Before { NoWorkingCopy, ChangedWorkingCopy, CopyOutdatedByBob } before;
    std::vector<std::string> sent;  // the 105s and 106s of the command, with their cookies
    const char *opened;             // the working copy's text when the editor has it
};

class EditFileTest : public CheckinFlowTest, public ::testing::WithParamInterface<EditCase>
{
};

TEST_P(EditFileTest, TheEditorOpensTheWorkingCopyOnceItIsCheckedOutAndCurrent)
{
    const EditCase &c = GetParam();
    guitest::FakeProgram editor("editor");
    app.settings.editProgram = editor.Path();
    app.settings.useDefaultSystemApplicationForEdit = true;
    app.settings.fileEditAndView = false;
    app.settings.fileGetLatestVersion = false;
    app.settings.dontReplaceLocalCopy = c.dontReplaceLocalCopy;
    LogInWithWorkingFolder("$/Docs");
    const std::string local = folder + "/guide.txt";
    if (c.before == EditCase::ChangedWorkingCopy) {
        WriteText(local, "mine\r\n");
    } else if (c.before == EditCase::CopyOutdatedByBob) {
        SelectRow("guide.txt");
        Core().RunCommand(IdGetLatestVersion);
        ASSERT_TRUE(QTest::qWaitFor([&] { return platform::IsRegularFile(local) && Core().BusyLevel() == 0; },
                                    guitest::kWaitMs));
        // The list still says version 1 is the latest: only the lock's reply tells otherwise.
        BobChecksIn("guide.txt", "Bob's guide\r\n");
    }
    const size_t before = SentWithCookies({105, 106}).size();

    SelectRow("guide.txt");
    Core().RunCommand(IdEditFile);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.Ran() && Core().BusyLevel() == 0; }, guitest::kWaitMs))
        << c.why;
    EXPECT_EQ(editor.Arguments(), std::vector<std::string>{local}) << c.why;
    const std::vector<std::string> sent = SentWithCookies({105, 106});
    EXPECT_EQ(std::vector<std::string>(sent.begin() + before, sent.end()), c.sent) << c.why;
    EXPECT_EQ(FileText(local), c.opened) << c.why;
    EXPECT_FALSE(platform::IsReadOnly(local)) << c.why;
    const tvn::FileEntry *entry = Core().FindEntry("$/Docs", "guide.txt");
    EXPECT_EQ(entry->checkedOutBy, "alice") << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    WorkingCopies, EditFileTest,
    ::testing::Values(
        EditCase{"a missing copy is fetched before the lock", false, EditCase::NoWorkingCopy,
                 {"105 Make Readonly", "106 编辑文件"}, kGuide},
        EditCase{"\"Dont Replace Local Copy\" locks a changed copy and leaves it alone", true,
                 EditCase::ChangedWorkingCopy, {"106 Edit Files Dont Overwrite"}, "mine\r\n"},
        EditCase{"a copy the lock finds outdated is fetched with the edit's cookie, then opened", false,
                 EditCase::CopyOutdatedByBob, {"106 编辑文件", "105 编辑文件"}, "Bob's guide\r\n"}));

// The view-or-edit question, wherever it is asked, can turn into an edit with a typed program.
enum class QuestionFrom { ViewCommand, DoubleClick };

class ViewOrEditQuestionTest : public CheckinFlowTest, public ::testing::WithParamInterface<QuestionFrom>
{
};

TEST_P(ViewOrEditQuestionTest, ChoosingEditChecksOutAndOpensTheTypedProgram)
{
    const bool doubleClick = GetParam() == QuestionFrom::DoubleClick;
    guitest::FakeProgram editor("typed-editor");
    // The double-click asks by its own setting, whatever the commands' switch says.
    app.settings.fileEditAndView = !doubleClick;
    app.settings.doubleClickFiles = "询问";
    app.settings.useDefaultSystemApplicationForEdit = false;
    LogInWithWorkingFolder("$/Docs");
    SelectRow("guide.txt");
    prompts.ExpectDialog("165", [&](QDialog &dialog) {
        dialog.show();
        dialog.findChild<QRadioButton *>("1074")->setChecked(true);
        dialog.findChild<QRadioButton *>("1083")->setChecked(true);
        guitest::SetText(dialog, "1202", editor.Path());
        return guitest::Press(dialog, "1");
    });
    if (doubleClick)
        Core().OnRowDoubleClick();
    else
        Core().RunCommand(IdViewFile);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.Ran() && Core().BusyLevel() == 0; }, guitest::kWaitMs));
    EXPECT_EQ(editor.Arguments(), std::vector<std::string>{folder + "/guide.txt"});
    EXPECT_EQ(Core().FindEntry("$/Docs", "guide.txt")->checkedOutBy, "alice");
}

INSTANTIATE_TEST_SUITE_P(Places, ViewOrEditQuestionTest,
                         ::testing::Values(QuestionFrom::ViewCommand, QuestionFrom::DoubleClick));

TEST_F(CheckinFlowTest, AddWithCheckOutKeepsTheNewFileCheckedOutAndWritable)
{
    LogInWithWorkingFolder("$/Docs");
    const std::string local = folder + "/plan.txt";
    WriteText(local, "the plan\r\n");
    Core().SetFocusedPane(FocusedPane::ProjectTree);
    prompts.ExpectDialog(CAddFilesDlg::kTemplateId, [](QDialog &browser) {
        browser.show();
        auto *files = browser.findChild<QListWidget *>("1020");
        const auto rows = files->findItems("plan.txt", Qt::MatchExactly);
        EXPECT_EQ(rows.size(), 1);
        if (rows.empty())
            return int(ui::IdCancel);
        rows.front()->setSelected(true);
        browser.findChild<QPushButton *>("1022")->click();
        browser.findChild<QCheckBox *>("1050")->setChecked(true);
        return guitest::Press(browser, "1");
    });
    prompts.ExpectDialog(CAddFilesCommentDlg::kTemplateId, [](QDialog &comment) {
        comment.findChild<QPlainTextEdit *>("1017")->setPlainText("first plan");
        return guitest::Press(comment, "1");
    });
    Core().RunCommand(IdAddFiles);
    ASSERT_TRUE(WaitForLog("锁定文件: $/Docs/plan.txt"));
    ASSERT_TRUE(WaitIdle());
    const std::vector<std::string> sent = SentWithCookies({104, 105, 106});
    EXPECT_EQ(sent, (std::vector<std::string>{"104 Checkout Files", "106 "}));
    const tvn::FileEntry *entry = Core().FindEntry("$/Docs", "plan.txt");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->checkedOutBy, "alice");
    EXPECT_EQ(entry->localVersion, 1);
    EXPECT_EQ(FileText(local), "the plan\r\n");
    EXPECT_FALSE(platform::IsReadOnly(local));
}

// With several check-outs of one file allowed, bob checks in while alice still edits: the
// server merges her check-in with his change, or refuses it when both changed the same line.
struct StaleCheckInCase
{
    const char *why;
    const char *bobs;
    const char *alices;
    const char *merged;  // null: the server cannot merge
};

class StaleCheckInTest : public CheckinFlowTest, public ::testing::WithParamInterface<StaleCheckInCase>
{
protected:
    StaleCheckInTest() : CheckinFlowTest({"--multi-checkout"}) {}
};

TEST_P(StaleCheckInTest, TheServersMergeRewritesTheWorkingFileOrTheConflictIsShown)
{
    const StaleCheckInCase &c = GetParam();
    LogInWithWorkingFolder("$/Docs");
    const std::string local = CheckOutRow("guide.txt");
    BobChecksIn("guide.txt", c.bobs);
    WriteText(local, c.alices);
    if (!c.merged)
        prompts.ExpectMessage([](const std::string &text, unsigned) {
            EXPECT_EQ(text.rfind("签入失败: $/Docs/guide.txt.\n\n服务器无法执行自动合并。", 0), 0u) << text;
            return int(ui::IdOk);
        });
    const size_t checkInsBefore = SentWithCookies({110}).size();
    CheckInRow("guide.txt", "alice's part");
    ASSERT_TRUE(WaitForLog(std::string(c.merged ? "签入完成: " : "签入失败: ") + "$/Docs/guide.txt")) << c.why;
    ASSERT_TRUE(WaitIdle());
    const tvn::FileEntry *entry = Core().FindEntry("$/Docs", "guide.txt");
    // One check-in by bob, and alice's own when it was merged.
    EXPECT_EQ(entry->serverVersion, c.merged ? 3 : 2) << c.why;
    if (!c.merged) {
        EXPECT_EQ(FileText(local), c.alices) << c.why;
        EXPECT_EQ(entry->checkedOutBy, "alice") << c.why;
        EXPECT_EQ(SentWithCookies({110}).size(), checkInsBefore + 1) << "a real conflict is not resent";
        return;
    }
    EXPECT_EQ(FileText(local), c.merged) << c.why;
    EXPECT_EQ(entry->localVersion, 3) << c.why;
    EXPECT_TRUE(entry->checkedOutBy.empty()) << c.why;
    EXPECT_TRUE(platform::IsReadOnly(local)) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Merges, StaleCheckInTest,
    ::testing::Values(
        StaleCheckInCase{"changes to different lines combine", "How to begin\r\n\r\nRun the server.\r\n",
                         "How to start\r\n\r\nRun the server.\r\nStop it.\r\n",
                         "How to begin\r\n\r\nRun the server.\r\nStop it.\r\n"},
        StaleCheckInCase{"changes to one line conflict", "How to start\r\n\r\nRun it.\r\n",
                         "How to start\r\n\r\nRun the server now.\r\n", nullptr}));

}  // namespace
