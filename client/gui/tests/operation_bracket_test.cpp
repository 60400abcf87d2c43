// The operation bracket over "TvnMutex" and the state file, without a server or a window.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "client_app.h"
#include "frame_view.h"
#include "main_frame_core.h"
#include "platform/named_mutex.h"
#include "platform/protected_data.h"
#include "platform/settings_store.h"
#include "scripted_prompts.h"
#include "wire_codes.h"
#include "wire_message.h"

namespace {

class RecordingView : public FrameView
{
public:
    void AppendLogLine(const std::string &text) override { log.push_back(text); }
    void ClearLog() override { log.clear(); }
    void SetLogLineLimit(int) override {}
    void SetProgress(double) override {}
    void SetTitle(const std::string &) override {}
    void SetBusy(bool value) override { busy = value; }
    void ClearViews() override {}
    void ProjectTreeChanged() override {}
    void SelectProjectPath(const std::string &) override {}
    std::string SelectedProjectPath() const override { return "$/"; }
    void EmptyFileList() override {}
    void FillFileList(const tvn::ProjectNode &, const std::string &, const std::string &) override {}
    void UpdateFileRow(const tvn::FileEntry &, const std::string &, const std::string &) override {}
    void SetWorkingFolderLabel(const std::string &) override {}
    std::vector<std::string> SelectedFileNames() const override { return {}; }
    void ApplyViewSettings() override {}
    void UpdateCommandStates() override {}
    void CloseWindow() override {}
    QWidget *DialogParent() override { return nullptr; }

    std::vector<std::string> log;
    bool busy = false;
};

// Whether another process can take "TvnMutex" at this moment.
bool FreeForAnotherProcess()
{
    const pid_t child = fork();
    if (child == 0) {
        platform::NamedMutex other("TvnMutex");
        _exit(other.TryLock() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class OperationBracketTest : public ::testing::Test
{
protected:
    OperationBracketTest()
    {
        app.settings.LoadSettings();
        app.stateMutex = std::make_unique<platform::NamedMutex>("TvnMutex");
        core.Session().currentHost = "build.example.com";
        core.Session().database = "Main";
    }

    // The root's working folder as the next operation reads it back from the state file.
    std::string StoredRootFolder()
    {
        core.Tree().Clear();
        core.ForgetStateFileTime();
        const bool reloaded = core.BeginOperation(true);
        const tvn::ProjectTreeItem *root = core.Tree().Root();
        const std::string folder = reloaded && root ? root->Node().workingFolder : "(not read back)";
        core.EndOperation(false, false);
        return folder;
    }

    tvntest::ScriptedPrompts prompts;
    QTemporaryDir dir;
    platform::SettingsStore store{dir.filePath("HKEY_CURRENT_USER.reg").toStdString()};
    platform::ProtectedData protection{dir.filePath("keys").toStdString()};
    CClientApp app{store, protection};
    RecordingView view;
    MainFrameCore core{app, view};
};

TEST_F(OperationBracketTest, OnlyTheOutermostLevelTakesAndReleasesTheLock)
{
    ASSERT_TRUE(FreeForAnotherProcess());
    core.BeginOperation(true);
    EXPECT_FALSE(core.BeginOperation(true));  // nested: never re-reads
    EXPECT_EQ(app.stateMutex->HeldLevels(), 1);
    EXPECT_TRUE(view.busy);
    EXPECT_FALSE(FreeForAnotherProcess());

    EXPECT_EQ(core.EndOperation(true, false), 1);
    EXPECT_TRUE(core.HoldsStateLock());
    EXPECT_EQ(core.EndOperation(true, false), 0);
    EXPECT_FALSE(core.HoldsStateLock());
    EXPECT_FALSE(view.busy);
    EXPECT_TRUE(FreeForAnotherProcess());
    EXPECT_EQ(core.EndOperation(false, false), 0);  // unbalanced: stays at 0
}

TEST_F(OperationBracketTest, ResetEndsEveryLevelAtOnce)
{
    core.BeginOperation(true);
    core.BeginOperation(false);
    core.BeginOperation(true);
    EXPECT_EQ(core.EndOperation(false, true), 0);
    EXPECT_FALSE(core.HoldsStateLock());
    EXPECT_EQ(app.stateMutex->HeldLevels(), 0);
    EXPECT_TRUE(FreeForAnotherProcess());
}

// An outermost level without reload holds no lock, so its end must not release one that a
// nested reload never took either.
TEST_F(OperationBracketTest, ALevelThatTookNoLockReleasesNone)
{
    ASSERT_TRUE(app.stateMutex->Lock());  // held by this process for another purpose
    core.BeginOperation(false);
    core.BeginOperation(true);
    core.EndOperation(true, false);
    core.EndOperation(true, false);
    EXPECT_EQ(app.stateMutex->HeldLevels(), 1);
    app.stateMutex->Unlock();
}

TEST_F(OperationBracketTest, SavedStateIsReadBackByTheNextOperation)
{
    core.BeginOperation(true);
    core.Tree().SetRoot("$/")->Node().workingFolder = "/work/area";
    core.EndOperation(true, false);
    EXPECT_EQ(StoredRootFolder(), "/work/area");
}

// The state file records received files; when they cannot be made durable it must not be
// written over, or a crash could leave it naming a file that is not whole.
TEST_F(OperationBracketTest, StateIsNotSavedOverReceivedFilesThatCouldNotBeFlushed)
{
    core.BeginOperation(true);
    core.Tree().SetRoot("$/")->Node().workingFolder = "/work/area";
    core.EndOperation(true, false);

    const std::string folder = dir.filePath("received").toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    core.BeginOperation(true);
    ASSERT_TRUE(core.ReceivedFiles().PlaceFile(folder + "/a.txt", "a"));
    ASSERT_TRUE(QDir(QString::fromStdString(folder)).removeRecursively());
    core.Tree().Root()->Node().workingFolder = "/work/other";
    core.EndOperation(true, false);
    ASSERT_FALSE(view.log.empty());
    EXPECT_NE(view.log.back().find(folder), std::string::npos) << view.log.back();
    EXPECT_EQ(StoredRootFolder(), "/work/area");
}

TEST_F(OperationBracketTest, RequestsAreRefusedWithoutAnOpenLink)
{
    auto request = std::make_unique<WireMessage>();
    request->code = wire::KeepAlive;
    EXPECT_FALSE(core.SendRequest(std::move(request)));
    ASSERT_FALSE(view.log.empty());
    EXPECT_EQ(view.log.back(), "没有连接到服务器，请求 123 未发送");
}

}  // namespace
