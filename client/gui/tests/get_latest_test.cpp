// Browsing and getting files with the window against tvnserver on 127.0.0.1: the tree, the
// file list, working folders, recursive gets, modified local copies, automatic merges and
// replies that must not write anything.
#include "frame_fixture.h"

#include <QTreeWidget>

#include <filesystem>
#include <fstream>

#include "cfile_list_ctrl.h"
#include "file_view.h"
#include "local_files.h"
#include "local_time.h"
#include "platform/file_attributes.h"
#include "project_view.h"
#include "server_name.h"
#include "test_server.h"
#include "tree_paths.h"
#include "wire_test_client.h"

using guitest::FrameFixture;
using guitest::Press;
using guitest::SetText;

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string &path)
{
    std::string bytes;
    tvn::ReadFileBytes(path, bytes);
    return bytes;
}

void WriteAll(const std::string &path, const std::string &bytes)
{
    platform::SetReadOnly(path, false);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class GetLatestTest : public FrameFixture
{
protected:
    explicit GetLatestTest(std::vector<std::string> args = {}, std::vector<tvntest::ReplyScriptFile> scripts = {})
        : server(std::move(args), std::move(scripts))
    {
        app.settings.projectGetLatestVersion = false;
        app.settings.fileGetLatestVersion = false;
        app.settings.recurseProjects = true;
        app.settings.makeFilesReadOnly = true;
        app.settings.promptForModifiedLocalFiles = false;
        app.settings.setTimeLocalFiles = "Check In";
        app.settings.viewRemoteColumn = true;
        work = dir.filePath("work").toStdString();
        // State files of their own: what one test fetched must not be another test's start.
        const char *data = std::getenv("XDG_DATA_HOME");
        m_oldDataHome = data ? data : "";
        setenv("XDG_DATA_HOME", dir.filePath("data").toStdString().c_str(), 1);
    }
    ~GetLatestTest() override
    {
        frame.reset();
        if (m_oldDataHome.empty())
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", m_oldDataHome.c_str(), 1);
    }

    void ConnectAndLogIn()
    {
        if (!frame)
            MakeFrame();
        ExpectConnectAndLogin(server.Port(), "alice", server.Password());
        Core().RunCommand(IdConnectToServer);
        ASSERT_TRUE(WaitLoggedIn());
        ASSERT_TRUE(WaitIdle());
    }

    void Select(const std::string &path)
    {
        ASSERT_TRUE(frame->ProjectView().SelectPath(path)) << path;
        ASSERT_TRUE(WaitIdle());
        Core().SetFocusedPane(FocusedPane::ProjectTree);
    }

    void SetWorkingFolder(const std::string &folder)
    {
        fs::create_directories(folder);
        prompts.ExpectDialog("133", [folder](QDialog &dialog) {
            SetText(dialog, "1006", folder);
            return Press(dialog, "1");
        });
        Core().RunCommand(IdSetWorkingFolder);
        ASSERT_TRUE(prompts.Done());
    }

    void GetLatest()
    {
        Core().RunCommand(IdGetLatestVersion);
        ASSERT_TRUE(WaitIdle());
    }

    tvn::FileEntry *Entry(const std::string &project, const std::string &file)
    {
        tvn::ProjectNode *node = tvn::FindProjectNode(Core().Tree(), project);
        return node ? node->FindFile(file) : nullptr;
    }

    std::string Row(const std::string &file, int column)
    {
        QTreeWidgetItem *row = frame->FileView().List()->FindRow(file);
        return row ? row->text(column).toStdString() : "<no row>";
    }

    // A new version of a file, checked in by bob through a second connection.
    void CheckInAsBob(const std::string &project, const std::string &file, const std::string &content)
    {
        tvntest::WireTestClient bob(server.Port());
        ASSERT_EQ(bob.Login("bob", server.Password())->code, 300);
        ASSERT_EQ(bob.Call(106, {{"Project", project}, {"File", file}})->code, 304);
        const auto done = bob.Call(110, {{"Project", project}, {"File", file}, {"Keep-Checked-Out", "no"}}, content);
        ASSERT_TRUE(done);
        ASSERT_TRUE(done->code == 301 || done->code == 300) << done->code;
    }

    tvntest::TestServer server;
    std::string work;

private:
    std::string m_oldDataHome;
};

TEST_F(GetLatestTest, TheFirstLoginLoadsTheTreeOnceAndARestartSelectsTheLastProjectAgain)
{
    ConnectAndLogIn();
    EXPECT_TRUE(LogContains("接收项目树: $/"));
    EXPECT_TRUE(LogContains("更新文件列表: $/")) << "the root is selected and listed";
    Select("$/Library");
    EXPECT_TRUE(LogContains("接收文件列表: $/Library"));
    EXPECT_EQ(Row("license.txt", CFileListCtrl::kRemoteVersion), "1");
    frame->close();
    frame.reset();

    ConnectAndLogIn();
    EXPECT_FALSE(LogContains("正在下载项目树，可能需要很长的过程，请等待...")) << "the tree came from the state file";
    EXPECT_EQ(frame->SelectedProjectPath(), "$/Library");
    EXPECT_FALSE(Core().HoldsStateLock());
}

TEST_F(GetLatestTest, RecursiveGetIntoAnEmptyFolderThenIntoAPartlyFilledOne)
{
    ConnectAndLogIn();
    Select("$/");
    SetWorkingFolder(work);
    EXPECT_EQ(frame->FileView().LabelText(), "工作目录: " + work);
    GetLatest();

    const std::string index = work + "/Website/index.html";
    EXPECT_NE(ReadAll(index).find("<footer>2.0</footer>"), std::string::npos);
    EXPECT_TRUE(fs::exists(work + "/Website/images/logo.png"));
    EXPECT_TRUE(fs::exists(work + "/Library/src/util.c"));
    EXPECT_EQ(ReadAll(work + "/Library/changes.txt").find("1.1"), std::string::npos) << "pinned at 1";
    EXPECT_TRUE(platform::IsReadOnly(index)) << "Make files read-only";
    tvn::FileEntry *entry = Entry("$/Website", "index.html");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->localVersion, 3);
    EXPECT_EQ(entry->serverVersion, 3);
    // "Check In": the file carries the date of its version.
    ASSERT_TRUE(entry->serverDate);
    EXPECT_EQ(platform::GetLastWriteTime(index), *entry->serverDate);
    EXPECT_EQ(entry->localTime, tvn::GetFileModTime(index));
    EXPECT_FALSE(Core().HoldsStateLock());
    EXPECT_FALSE(frame->FileView().findChild<QWidget *>("Progress")->isVisible()) << "strip hidden at the end";

    // Partly filled: a missing file comes back, the current ones are left alone.
    fs::remove(work + "/Website/style.css");
    const auto untouched = platform::GetLastWriteTime(index);
    Select("$/Website");
    EXPECT_EQ(Row("style.css", CFileListCtrl::kStatus), "遗失");
    EXPECT_EQ(Row("index.html", CFileListCtrl::kStatus), "");
    GetLatest();
    EXPECT_TRUE(LogContains("更新文件列表: $/Website"));
    EXPECT_EQ(ReadAll(work + "/Website/style.css"), "body { margin: 0; }\r\n");
    EXPECT_EQ(platform::GetLastWriteTime(index), untouched);
    EXPECT_EQ(Row("style.css", CFileListCtrl::kStatus), "");
    EXPECT_EQ(Row("style.css", CFileListCtrl::kLocalVersion), "1");

    // The state file has what was fetched: a new window reads it back.
    frame->close();
    frame.reset();
    ConnectAndLogIn();
    entry = Entry("$/Website", "style.css");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->localVersion, 1);
}

TEST_F(GetLatestTest, ModifiedFilePromptAppliesToAllOrCancelsTheRest)
{
    ConnectAndLogIn();
    Select("$/Library");
    SetWorkingFolder(work);
    GetLatest();
    WriteAll(work + "/license.txt", "mine 1\n");
    WriteAll(work + "/changes.txt", "mine 2\n");
    app.settings.promptForModifiedLocalFiles = true;

    // Cancel: nothing more is fetched.
    prompts.ExpectDialog("189", [](QDialog &dialog) { return Press(dialog, "2"); });
    GetLatest();
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(ReadAll(work + "/license.txt"), "mine 1\n");
    EXPECT_EQ(ReadAll(work + "/changes.txt"), "mine 2\n");

    // Overwrite for all: one prompt, both replaced.
    prompts.ExpectDialog("189", [](QDialog &dialog) {
        dialog.findChild<QAbstractButton *>("1170")->click();
        dialog.findChild<QAbstractButton *>("1050")->click();
        return Press(dialog, "1");
    });
    GetLatest();
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(ReadAll(work + "/license.txt"), "Free to use.\r\n");
    EXPECT_EQ(ReadAll(work + "/changes.txt"), "1.0 first release\r\n");
}

TEST_F(GetLatestTest, AutomaticMergeMergesOrReportsOneOrSeveralFailures)
{
    ConnectAndLogIn();
    Select("$/Docs");
    SetWorkingFolder(work);
    GetLatest();
    const std::string guide = work + "/guide.txt";
    ASSERT_EQ(ReadAll(guide), "How to start\r\n\r\nRun the server.\r\n");

    // Success: the user's line and bob's line both end up in the working file.
    WriteAll(guide, "How to start\r\n\r\nRun the server.\r\nThen the client.\r\n");
    CheckInAsBob("$/Docs", "guide.txt", "How to start quickly\r\n\r\nRun the server.\r\n");
    Select("$/Docs");
    GetLatest();
    EXPECT_EQ(ReadAll(guide), "How to start quickly\r\n\r\nRun the server.\r\nThen the client.\r\n");
    EXPECT_EQ(Entry("$/Docs", "guide.txt")->localVersion, 2);
    EXPECT_TRUE(prompts.Messages().empty());

    // One conflict: the working copy stays and one box names the file.
    WriteAll(guide, "Mine first\r\n\r\nRun the server.\r\nThen the client.\r\n");
    CheckInAsBob("$/Docs", "guide.txt", "Bob first\r\n\r\nRun the server.\r\n");
    const std::string before = ReadAll(guide);
    prompts.ExpectMessage("$/Docs/guide.txt 无法自动合并.");
    GetLatest();
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(ReadAll(guide), before);
    EXPECT_TRUE(LogContains("自动合并文件失败: " + guide));

    // Two conflicts: one question with the count.
    Select("$/Library");
    SetWorkingFolder(work + "/lib");
    GetLatest();
    WriteAll(work + "/lib/license.txt", "mine\r\n");
    CheckInAsBob("$/Library", "license.txt", "theirs\r\n");
    WriteAll(guide, "Again mine\r\n\r\nRun the server.\r\n");
    CheckInAsBob("$/Docs", "guide.txt", "Again bob\r\n\r\nRun the server.\r\n");
    Select("$/");
    SetWorkingFolder(dir.filePath("root").toStdString());
    // The root's own folder is new; the projects keep theirs.
    prompts.ExpectMessage("2 个文件无法自动合并.  是否查看这些文件列表?", ui::IdNo);
    GetLatest();
    EXPECT_TRUE(prompts.Done());
}

TEST_F(GetLatestTest, GetByLabelOfAProjectTheTreeDoesNotKnowWritesBelowItsParentReadOnly)
{
    ConnectAndLogIn();
    Select("$/Website");
    SetWorkingFolder(work);
    tvn::ProjectTreeItem *website = tvn::FindTreeItemByPath(Core().Tree(), "$/Website");
    website->RemoveChild(tvn::FindChildItem(website, "images"));
    frame->ProjectTreeChanged();
    prompts.ExpectDialog("178", [](QDialog &dialog) {
        dialog.findChild<QAbstractButton *>("1009")->setChecked(true);
        return Press(dialog, "1");
    });
    Core().Get().GetByLabel("$/Website", "Release 1.0");
    ASSERT_TRUE(WaitIdle());
    const std::string logo = work + "/images/logo.png";
    EXPECT_TRUE(fs::exists(logo));
    EXPECT_TRUE(platform::IsReadOnly(logo));
    EXPECT_EQ(ReadAll(work + "/index.html").find("footer"), std::string::npos) << "the labelled version";
}

TEST_F(GetLatestTest, ATreeRefreshDropsAProjectTheServerNoLongerHasAndAddsNewOnes)
{
    ConnectAndLogIn();
    {
        tvntest::WireTestClient bob(server.Port());
        ASSERT_EQ(bob.Login("bob", server.Password())->code, 300);
        ASSERT_EQ(bob.Call(113, {{"Project", "$/Docs"}, {"Permanent", "No"}})->code, 300);
        ASSERT_EQ(bob.Call(103, {{"Project", "$/Fresh"}})->code, 300);
    }
    Select("$/");
    Core().RunCommand(IdRefreshProjectTree);
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(LogContains("刷新项目树: $/"));
    EXPECT_EQ(tvn::FindTreeItemByPath(Core().Tree(), "$/Docs"), nullptr);
    ASSERT_NE(tvn::FindTreeItemByPath(Core().Tree(), "$/Fresh"), nullptr);
    EXPECT_NE(tvn::FindTreeItemByPath(Core().Tree(), "$/Library/src"), nullptr) << "the rest is kept";
    EXPECT_TRUE(frame->ProjectView().SelectPath("$/Fresh")) << "the view shows the new project";
}

std::vector<tvntest::ReplyScriptFile> HostileGetProject()
{
    const std::string good = "REPLY 203 3\nProject:$/Docs\nFile:ok.txt\nVersion:1\nDate:01/02/2026 10:00\n\nok!\n";
    return {{111,
             "ANSWER once\n"
             "REPLY 203 4\nProject:$/Docs\nFile:../evil.txt\nVersion:1\n\nevil\n"
             "REPLY 203 4\nProject:$/Docsx\nFile:a.txt\nVersion:1\n\nevil\n"
             "REPLY 203 4\nProject:$/Library\nFile:b.txt\nVersion:1\n\nevil\n"
             "REPLY 203 4\nProject:$/Docs\nFile:c.txt\nVersion:1/../../x\n\nevil\n"
             "REPLY 203 4\nProject:$/Docs/..\nFile:d.txt\nVersion:1\n\nevil\n" +
                 good +
                 "REPLY 300\n\n"
                 "ANSWER once close\n" +
                 good +
                 "REPLY 203 5\nProject:$/Docs\nFile:two.txt\nVersion:1\n\ntwo!!\n"}};
}

class ScriptedGetTest : public GetLatestTest
{
protected:
    ScriptedGetTest() : GetLatestTest({}, HostileGetProject()) {}
};

TEST_F(ScriptedGetTest, HostileNamesAreRefusedAndAKilledServerLeavesWhatArrivedRecorded)
{
    ConnectAndLogIn();
    Select("$/Docs");
    SetWorkingFolder(work + "/docs");
    GetLatest();
    EXPECT_EQ(ReadAll(work + "/docs/ok.txt"), "ok!");
    std::vector<std::string> written;
    for (const auto &entry : fs::recursive_directory_iterator(dir.path().toStdString()))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            written.push_back(entry.path().filename().string());
    EXPECT_EQ(written, std::vector<std::string>{"ok.txt"}) << "nothing else anywhere";
    for (const char *refused : {"$/Docs/../evil.txt", "$/Docsx/a.txt", "$/Library/b.txt", "$/Docs/c.txt"})
        EXPECT_TRUE(LogContains(tvn::RefusedNameMessage(refused))) << refused;

    // The server goes away in the middle of the next get.
    fs::remove(work + "/docs/ok.txt");
    int boxes = 0;
    prompts.ExpectMessage([&](const std::string &, unsigned) {
        ++boxes;
        return ui::IdOk;
    });
    Core().RunCommand(IdGetLatestVersion);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Core().IsLinkOpen(); }, guitest::kWaitMs));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(Core().HoldsStateLock());
    EXPECT_EQ(ReadAll(work + "/docs/two.txt"), "two!!");
    ASSERT_NE(Entry("$/Docs", "two.txt"), nullptr);
    EXPECT_EQ(Entry("$/Docs", "two.txt")->localVersion, 1);
}

class RefusedListTest : public GetLatestTest
{
protected:
    RefusedListTest() : GetLatestTest({"--force-reply", "102:421:$/Docs"}) {}
};

TEST_F(RefusedListTest, APermissionRefusalEmptiesTheProjectsList)
{
    ConnectAndLogIn();
    tvn::ProjectNode *docs = tvn::FindProjectNode(Core().Tree(), "$/Docs");
    ASSERT_NE(docs, nullptr);
    docs->FindOrAddFile("stale.txt")->serverVersion = 2;
    docs->listingLoaded = false;
    Select("$/Docs");
    EXPECT_TRUE(docs->files.empty());
    EXPECT_TRUE(docs->listingLoaded);
    EXPECT_EQ(frame->FileView().List()->topLevelItemCount(), 0);
    EXPECT_TRUE(LogContains("操作失败，可能没有必要的权限 $/Docs"));
}

}  // namespace
