#include "session_control.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

#include "client_app.h"
#include "platform/protected_data.h"
#include "platform/settings_store.h"
#include "scripted_prompts.h"
#include "server_socket_owner.h"
#include "test_server.h"
#include "wire_message.h"

namespace {

constexpr int kWaitMs = 20000;  // an upper bound for the network, never a measured time
constexpr char kPassword[] = "Wx-51-secret";

// The main frame as connection control sees it: records what it is asked to do, and sends
// the socket's disconnect requests back to the controller as the real frame does.
class FakeFrame : public ServerSocketOwner, public SessionHost
{
public:
    void DispatchReply(WireMessage &reply, const WireMessage *request, bool) override
    {
        replies.push_back(reply.code);
        EXPECT_EQ(request, nullptr);
    }
    void Disconnect(const char *reason) override { control->Disconnect(reason); }
    void LogMessage(const std::string &text) override { log.push_back(text); }
    void SetProgress(double) override {}
    void SetLastCommandCode(int32_t) override {}

    void ClearViews() override { ++viewsCleared; }
    void DeleteTemporaryFiles() override { ++temporaryFilesDeleted; }
    bool BeginOperation(bool reload) override
    {
        calls.push_back(reload ? "begin(true)" : "begin(false)");
        return false;
    }
    int EndOperation(bool save, bool reset) override
    {
        calls.push_back(std::string("end(") + (save ? "true" : "false") + ", " +
                        (reset ? "true" : "false") + ")");
        return 0;
    }
    void ForgetStateFileTime() override { ++stateTimeForgotten; }
    void SetRestarted() override { restarted = true; }
    bool RunConnectDialog(ConnectChoice &choice) override
    {
        ++dialogsShown;
        EXPECT_NE(choice.connections, nullptr);
        shownHost = choice.host;
        shownAutoConnect = choice.autoConnect;
        if (!dialogAnswer)
            return false;
        choice.host = dialogAnswer->host;
        choice.port = dialogAnswer->port;
        choice.autoConnect = dialogAnswer->autoConnect;
        return true;
    }

    SessionControl *control = nullptr;
    std::vector<int32_t> replies;
    std::vector<std::string> log;
    std::vector<std::string> calls;
    int viewsCleared = 0;
    int temporaryFilesDeleted = 0;
    int stateTimeForgotten = 0;
    bool restarted = false;
    int dialogsShown = 0;
    std::string shownHost;
    bool shownAutoConnect = false;
    std::optional<ConnectChoice> dialogAnswer;
};

// A peer on 127.0.0.1 that the test scripts by hand.
class ScriptedPeer
{
public:
    ScriptedPeer() { EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0)); }
    int Port() const { return server.serverPort(); }
    // The next accepted connection (null when none came).
    QTcpSocket *Accept()
    {
        if (!server.hasPendingConnections() &&
            !QTest::qWaitFor([this] { return server.hasPendingConnections(); }, kWaitMs))
            return nullptr;
        return server.nextPendingConnection();
    }
    // A port on which nothing listens.
    static int ClosedPort()
    {
        QTcpServer probe;
        EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        const int port = probe.serverPort();
        probe.close();
        return port;
    }

    QTcpServer server;
};

class SessionControlTest : public ::testing::Test
{
protected:
    SessionControlTest()
    {
        app.settings.LoadSettings();
        frame.control = &control;
    }

    // Connects to the peer and gives the session the identity a login would; the peer's end of
    // the connection, or null when it never came.
    QTcpSocket *LogIn(ScriptedPeer &peer)
    {
        control.Connect("127.0.0.1", peer.Port(), true);
        QTcpSocket *accepted = peer.Accept();
        control.database = "Main";
        control.userName = "alice";
        control.password = kPassword;
        control.loggedIn = true;
        return accepted;
    }

    std::string LastLog() const { return frame.log.empty() ? std::string() : frame.log.back(); }

    tvntest::ScriptedPrompts prompts;
    QTemporaryDir dir;
    platform::SettingsStore store{dir.filePath("HKEY_CURRENT_USER.reg").toStdString()};
    platform::ProtectedData protection{dir.filePath("keys").toStdString()};
    CClientApp app{store, protection};
    FakeFrame frame;
    SessionControl control{app, frame, frame};
};

TEST_F(SessionControlTest, ConnectsToTheReferenceServerAndItsChallengeArrives)
{
    tvntest::TestServer server;
    control.Connect("127.0.0.1", server.Port(), true);
    EXPECT_EQ(LastLog(), "正在连接到 127.0.0.1:" + std::to_string(server.Port()) + "...");
    EXPECT_EQ(frame.viewsCleared, 1);
    EXPECT_EQ(frame.temporaryFilesDeleted, 1);
    EXPECT_EQ(frame.calls, std::vector<std::string>{"begin(false)"});
    EXPECT_EQ(control.currentHost, "127.0.0.1");
    EXPECT_EQ(control.currentPort, server.Port());
    EXPECT_EQ(app.settings.connections["127.0.0.1"].GetPortNumber(), server.Port());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.replies.empty(); }, kWaitMs));
    EXPECT_EQ(frame.replies.front(), 200);  // the Challenge, answering no request
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(SessionControlTest, RefusedServerShowsTheConnectFailureAndEndsTheSession)
{
    prompts.ExpectMessage("无法连接到服务器");
    control.database = "Main";
    control.Connect("127.0.0.1", ScriptedPeer::ClosedPort(), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.Done(); }, kWaitMs));
    EXPECT_EQ(control.currentPort, -1);
    EXPECT_TRUE(control.currentHost.empty());
    EXPECT_TRUE(control.database.empty());
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"begin(false)", "end(false, true)"}));
}

// A port out of range and a host that does not resolve fail before any connect starts: the box
// names host and port, and nothing is remembered for them.
TEST_F(SessionControlTest, ConnectThatCannotStartNamesHostAndPort)
{
    struct Case
    {
        const char *host;
        int port;
        const char *shown;
    };
    const Case cases[] = {
        {"127.0.0.1", 70000, "无法连接到 127.0.0.1:70000"},
        {"no-such-host.invalid", 2000, "无法连接到 no-such-host.invalid:2000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.host);
        frame.calls.clear();
        prompts.ExpectMessage(c.shown);
        control.Connect(c.host, c.port, false);
        EXPECT_TRUE(prompts.Done());
        EXPECT_EQ(control.Socket(), nullptr);
        EXPECT_EQ(frame.calls, (std::vector<std::string>{"begin(false)", "end(false, false)"}));
        EXPECT_EQ(app.settings.connections.count(c.host), 0u);
        EXPECT_EQ(control.currentPort, -1);
    }
    EXPECT_EQ(frame.viewsCleared, 0);
}

TEST_F(SessionControlTest, ServerClosingTheConnectionForgetsTheSessionWithItsReason)
{
    ScriptedPeer peer;
    QTcpSocket *accepted = LogIn(peer);
    ASSERT_NE(accepted, nullptr);
    prompts.ExpectMessage("服务器关闭了连接");
    accepted->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.Done(); }, kWaitMs));
    EXPECT_FALSE(control.loggedIn);
    EXPECT_EQ(control.currentPort, -1);
    EXPECT_TRUE(control.userName.empty() && control.database.empty());
    EXPECT_TRUE(control.password.empty());
    EXPECT_EQ(frame.stateTimeForgotten, 1);
    EXPECT_EQ(frame.calls.back(), "end(false, true)");
}

TEST_F(SessionControlTest, StopOperationReconnectsToTheSameServerWithoutAskingOrClearingViews)
{
    ScriptedPeer peer;
    QTcpSocket *first = LogIn(peer);
    ASSERT_NE(first, nullptr);

    control.OnStopOperation();
    QTcpSocket *second = peer.Accept();
    ASSERT_NE(second, nullptr) << "no new connection after the stop command";
    EXPECT_TRUE(QTest::qWaitFor([&] { return first->state() != QAbstractSocket::ConnectedState; },
                                kWaitMs))
        << "the old connection stayed open";
    EXPECT_EQ(control.currentHost, "127.0.0.1");
    EXPECT_EQ(control.currentPort, peer.Port());
    EXPECT_EQ(control.database, "Main");
    EXPECT_EQ(control.userName, "alice");
    EXPECT_FALSE(control.password.empty());
    EXPECT_FALSE(control.loggedIn);
    EXPECT_TRUE(frame.restarted);
    EXPECT_EQ(frame.viewsCleared, 1) << "only the first connect clears the views";
    EXPECT_EQ(frame.calls,
              (std::vector<std::string>{"begin(false)", "end(false, true)", "begin(false)"}));
    EXPECT_TRUE(prompts.Messages().empty());
    for (const std::string &line : frame.log)
        EXPECT_EQ(line.find(kPassword), std::string::npos) << "the password reached the log";
}

TEST_F(SessionControlTest, ThroughTheProxyTheTunnelIsAskedForTheServer)
{
    ScriptedPeer proxy;
    app.settings.useHttpProxy = true;
    app.settings.proxy = "127.0.0.1";
    app.settings.proxyPort = proxy.Port();
    control.Connect("vss.example", 2000, true);
    EXPECT_EQ(LastLog(), "正在连接到 vss.example:2000 通过 HTTP 代理 127.0.0.1:" +
                             std::to_string(proxy.Port()) + "...");
    QTcpSocket *accepted = proxy.Accept();
    ASSERT_NE(accepted, nullptr);
    QByteArray asked;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            asked += accepted->readAll();
            return asked.endsWith("\r\n\r\n");
        },
        kWaitMs));
    EXPECT_EQ(asked.toStdString(), "CONNECT vss.example:2000 HTTP/1.1\r\n\r\n");
    EXPECT_EQ(control.currentHost, "vss.example");
}

TEST_F(SessionControlTest, AutoConnectUsesACompleteLastServerAndOtherwiseTheDialog)
{
    ScriptedPeer peer;
    const std::string port = std::to_string(peer.Port());
    app.settings.autoConnect = true;
    app.settings.lastServer = "127.0.0.1";
    app.settings.connections["127.0.0.1"] = CServerEntry::ParseText("127.0.0.1|" + port + "|alice|Main");
    control.AutoConnect();
    EXPECT_EQ(frame.dialogsShown, 0);
    EXPECT_NE(peer.Accept(), nullptr);

    // An entry without a database is not complete: the dialog is shown, and cancelling it
    // connects nowhere.
    app.settings.connections["127.0.0.1"].SetDatabase("");
    const size_t logLines = frame.log.size();
    control.AutoConnect();
    EXPECT_EQ(frame.dialogsShown, 1);
    EXPECT_EQ(frame.shownHost, "127.0.0.1");
    EXPECT_TRUE(frame.shownAutoConnect);
    EXPECT_EQ(frame.log.size(), logLines);

    // The dialog's choice becomes the last server, the port and the switch.
    app.settings.autoConnect = false;
    app.settings.lastServer.clear();
    frame.dialogAnswer = ConnectChoice{nullptr, "127.0.0.1", port, true};
    control.AutoConnect();
    EXPECT_EQ(frame.dialogsShown, 2);
    EXPECT_EQ(app.settings.lastServer, "127.0.0.1");
    EXPECT_TRUE(app.settings.autoConnect);
    EXPECT_EQ(control.currentPort, peer.Port());
    EXPECT_NE(peer.Accept(), nullptr);
}

}  // namespace
