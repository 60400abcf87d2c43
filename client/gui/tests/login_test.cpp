// The client's window against tvnserver on 127.0.0.1: connect, log in, keep-alive, password
// change and reconnect, all headless through the scripted connect and login dialogs.
#include "frame_fixture.h"

#include "project_view.h"
#include "test_server.h"

using guitest::FrameFixture;
using guitest::Press;
using guitest::SetText;

namespace {

class LoginTest : public FrameFixture
{
protected:
    void ConnectAndLogIn()
    {
        MakeFrame();
        ExpectConnectAndLogin(server.Port(), "alice", server.Password());
        Core().RunCommand(IdConnectToServer);
        ASSERT_TRUE(WaitLoggedIn());
        ASSERT_TRUE(WaitIdle());
    }

    std::string ServerText() const { return "127.0.0.1:" + std::to_string(server.Port()); }

    tvntest::TestServer server;
};

TEST_F(LoginTest, ConnectAndLoginDialogsLogInAndTheFirstLoginDownloadsTheTree)
{
    ConnectAndLogIn();
    EXPECT_TRUE(LogContains("登录成功"));
    EXPECT_TRUE(LogContains("正在下载项目树，可能需要很长的过程，请等待..."));
    EXPECT_EQ(frame->windowTitle().toStdString(), "Telvane - " + ServerText() + " -- alice, main");

    const CServerEntry &remembered = app.settings.connections.at("127.0.0.1");
    EXPECT_EQ(remembered.GetUserName(), "alice");
    EXPECT_EQ(remembered.GetDatabase(), "Main");
    EXPECT_EQ(remembered.GetPortNumber(), server.Port());
    EXPECT_EQ(remembered.GetPassword(), server.Password());

    // The tree arrived with the login's own download and the operation ended: lock free.
    ASSERT_NE(Core().Tree().Root(), nullptr);
    EXPECT_EQ(Core().Tree().Root()->Text(), "$/");
    EXPECT_FALSE(Core().HoldsStateLock());
    EXPECT_EQ(frame->ProjectView().topLevelItemCount(), 1);
}

TEST_F(LoginTest, RememberedPasswordLogsInAtStartButTheConnectCommandAsks)
{
    app.settings.autoConnect = true;
    app.settings.rememberPassword = true;
    app.settings.lastServer = "127.0.0.1";
    CServerEntry entry = CServerEntry::ParseText("127.0.0.1|" + std::to_string(server.Port()) + "|alice|Main");
    entry.SetPassword(server.Password());
    app.settings.connections["127.0.0.1"] = entry;
    MakeFrame();

    // Start-up: no dialog at all.
    Core().openedByConnectCommand = false;
    Core().Session().AutoConnect();
    ASSERT_TRUE(WaitLoggedIn());
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(prompts.Messages().empty());

    // The connect command to the same server shows both dialogs again.
    ExpectConnectAndLogin(server.Port(), "alice", server.Password());
    Core().RunCommand(IdConnectToServer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.Done(); }, guitest::kWaitMs));
    ASSERT_TRUE(WaitLoggedIn());
}

TEST_F(LoginTest, CancelledLoginDropsTheSessionAndLeavesNothingBusy)
{
    MakeFrame();
    prompts.ExpectDialog("130", [&](QDialog &dialog) {
        SetText(dialog, "1096", "127.0.0.1");
        SetText(dialog, "1097", std::to_string(server.Port()));
        return Press(dialog, "1");
    });
    prompts.ExpectDialog("131", [](QDialog &dialog) { return Press(dialog, "2"); });
    Core().RunCommand(IdConnectToServer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.Done(); }, guitest::kWaitMs));
    EXPECT_EQ(Core().BusyLevel(), 0);
    EXPECT_EQ(Core().Session().currentPort, -1);
    EXPECT_FALSE(Core().Session().loggedIn);
    EXPECT_FALSE(Core().IsLinkOpen());
}

TEST_F(LoginTest, KeepAliveIsSentOnlyWhenLoggedInAndIdleAndOnlyLogs)
{
    MakeFrame();
    Core().OnTimer(MainFrameCore::KeepAliveTimer);  // logged out: nothing to send
    EXPECT_FALSE(LogContains("发送保持活动信号到服务器"));

    ExpectConnectAndLogin(server.Port(), "alice", server.Password());
    Core().RunCommand(IdConnectToServer);
    ASSERT_TRUE(WaitLoggedIn());
    ASSERT_TRUE(WaitIdle());

    Core().BeginOperation(false);
    Core().OnTimer(MainFrameCore::KeepAliveTimer);  // busy: the tick is ignored
    EXPECT_FALSE(LogContains("发送保持活动信号到服务器"));
    Core().EndOperation(false, false);

    Core().OnTimer(MainFrameCore::KeepAliveTimer);
    EXPECT_TRUE(LogContains("发送保持活动信号到服务器"));
    ASSERT_TRUE(WaitForLog("从服务器上收到保持活动信号"));
    EXPECT_EQ(Core().BusyLevel(), 0);
}

TEST_F(LoginTest, TimersBelowOneMinuteAreNotStarted)
{
    struct Case
    {
        bool on;
        int minutes;
        bool running;
    } cases[] = {{true, 0, false}, {true, -5, false}, {true, 1, true}, {false, 5, false}};
    MakeFrame();
    for (const Case &c : cases) {
        app.settings.sendKeepAlive = c.on;
        app.settings.keepAliveUpdateMinutes = c.minutes;
        app.settings.updateFileList = c.on;
        app.settings.updateMinutes = c.minutes;
        Core().StartTimers();
        EXPECT_EQ(Core().TimerRunning(MainFrameCore::KeepAliveTimer), c.running) << c.minutes;
        EXPECT_EQ(Core().TimerRunning(MainFrameCore::RefreshTimer), c.running) << c.minutes;
    }
}

TEST_F(LoginTest, PasswordChangeUpdatesTheSessionAndTheRememberedServer)
{
    ConnectAndLogIn();
    const std::string newPassword = "a new secret 2";
    prompts.ExpectDialog("175", [&](QDialog &dialog) {
        SetText(dialog, "1110", server.Password());
        SetText(dialog, "1108", newPassword);
        SetText(dialog, "1109", newPassword);
        return Press(dialog, "1");
    });
    Core().RunCommand(IdChangePassword);
    ASSERT_TRUE(WaitForLog("密码已更改。"));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Core().Session().password, newPassword);
    EXPECT_EQ(app.settings.connections.at("127.0.0.1").GetPassword(), newPassword);

    // The server took it: a second window logs in with the new password.
    CMainFrame second(app);
    prompts.ExpectDialog("130", [&](QDialog &dialog) {
        SetText(dialog, "1096", "127.0.0.1");
        SetText(dialog, "1097", std::to_string(server.Port()));
        return Press(dialog, "1");
    });
    ExpectLogin("alice", newPassword);
    second.Core().RunCommand(IdConnectToServer);
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.Core().Session().loggedIn; }, guitest::kWaitMs));
}

TEST_F(LoginTest, StopOperationReconnectsToTheSameServerWithoutAsking)
{
    ConnectAndLogIn();
    Core().BeginOperation(true);  // a running operation that the user stops
    ASSERT_TRUE(Core().HoldsStateLock());
    Core().RunCommand(IdStopOperation);
    ASSERT_TRUE(WaitForLog("重新连接到服务器成功。"));
    EXPECT_TRUE(Core().Session().loggedIn);
    EXPECT_EQ(Core().BusyLevel(), 0);
    EXPECT_FALSE(Core().HoldsStateLock());
    EXPECT_FALSE(Core().reconnecting);
    EXPECT_TRUE(prompts.Messages().empty());
}

}  // namespace

namespace {

// The server goes away while a message box of a running operation is open: its modal loop
// delivers the close, and when the box returns no level is open and the state lock is free.
TEST_F(LoginTest, ServerLostInsideAModalLoopEndsEveryLevel)
{
    ConnectAndLogIn();
    prompts.ExpectMessage([&](const std::string &, unsigned) {
        server.Stop();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Core().Session().loggedIn; }, guitest::kWaitMs));
        return ui::IdOk;
    });
    prompts.ExpectMessage("服务器关闭了连接");
    Core().BeginOperation(true);
    Core().BeginOperation(false);
    ASSERT_TRUE(Core().HoldsStateLock());
    ui::CurrentPrompts().Message("一个操作中的提示");
    EXPECT_EQ(Core().BusyLevel(), 0);
    EXPECT_FALSE(Core().HoldsStateLock());
    EXPECT_EQ(app.stateMutex->HeldLevels(), 0);
    EXPECT_FALSE(Core().IsLinkOpen());
}

}  // namespace
