#include "session_control.h"

#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "client_app.h"
#include "fake_frame.h"
#include "platform/protected_data.h"
#include "request_body.h"
#include "platform/settings_store.h"
#include "scripted_peer.h"
#include "scripted_prompts.h"
#include "test_server.h"
#include "wire_codes.h"
#include "wire_header_names.h"
#include "wire_message.h"
#include "wire_test_util.h"
#include "wire_writer.h"

namespace {

using tvntest::FakeFrame;
using tvntest::ScriptedPeer;
constexpr int kWaitMs = tvntest::kNetworkWaitMs;
constexpr char kPassword[] = "Wx-51-secret";

class SessionControlTest : public ::testing::Test
{
protected:
    SessionControlTest()
    {
        app.settings.LoadSettings();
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
    EXPECT_EQ(frame.disconnects, std::vector<std::string>{"无法连接到服务器"});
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
    // The frame hears of it once, after the session is closed.
    EXPECT_EQ(frame.disconnects, std::vector<std::string>{"服务器关闭了连接"});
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
    EXPECT_TRUE(frame.disconnects.empty()) << "a disconnect the client asked for is no news to the frame";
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
    control.Connect("tvn.example", 2000, true);
    EXPECT_EQ(LastLog(), "正在连接到 tvn.example:2000 通过 HTTP 代理 127.0.0.1:" +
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
    EXPECT_EQ(asked.toStdString(), "CONNECT tvn.example:2000 HTTP/1.1\r\n\r\n");
    EXPECT_EQ(control.currentHost, "tvn.example");
}

// What the peer has received once `expected` has had the time to arrive in full.
std::string Received(QTcpSocket &peer, const std::string &expected)
{
    std::string bytes;
    // A short arrival is not an error here: the caller compares what came with what was expected.
    (void)QTest::qWaitFor(
        [&] {
            bytes += peer.readAll().toStdString();
            return bytes.size() >= expected.size();
        },
        kWaitMs);
    return bytes;
}

// The socket takes the compression and end-of-line choices from the application at every send:
// each connection's Challenge decides about compression, a setting changed during a session
// applies to the next request, and after a reconnect to an older server nothing is compressed.
TEST_F(SessionControlTest, CompressionFollowsEachServersChallengeAcrossAReconnect)
{
    // What the reply dispatcher does with a Challenge.
    frame.onReply = [this](const WireMessage &reply) {
        if (reply.code == wire::Challenge)
            app.serverAllowsCompression =
                wire::ProtocolAllowsCompression(reply.GetHeader(wire::hdr::ProtocolVersion));
    };
    ASSERT_TRUE(app.settings.useCompression);
    const std::string content(400, 'x');
    const std::string zipped = Deflate(content);
    auto sendAdd = [&] {
        auto add = std::make_unique<WireMessage>();
        add->code = wire::AddFile;
        add->AddHeader("Project", "$/a");
        add->AddHeader("File", "f.txt");
        std::optional<wire::RequestBody> body = wire::RequestBody::Prepare(
            content, app.SocketOptions().CompressesBodies() ? wire::BodyEncoding::Compressed
                                                            : wire::BodyEncoding::Plain);
        ASSERT_TRUE(body);
        body->AddOriginalSize(*add);
        add->AddHeader("Mod Time", "01/02/2026 03:04");
        std::move(*body).AttachTo(*add);
        ASSERT_TRUE(control.Socket()->SendWireMessage(std::move(add)));
    };
    const std::string compressedHead = "104\r\nProject:$/a\r\nFile:f.txt\r\nOriginal-Size:400\r\n"
                                       "Mod Time:01/02/2026 03:04\r\nContent-Length:"
                                       + std::to_string(zipped.size()) + "\r\n";

    ScriptedPeer newer;
    control.Connect("127.0.0.1", newer.Port(), true);
    QTcpSocket *first = newer.Accept();
    ASSERT_NE(first, nullptr);
    first->write("200\r\nProtocol-Version:2.0\r\n\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.replies.size() == 1; }, kWaitMs));
    sendAdd();
    app.settings.endOfLine = "Unix EOL (\\n)";
    sendAdd();
    const std::string firstExpected =
        compressedHead + "Use-Compression:yes\r\nMessage-ID:0\r\n\r\n" + zipped + compressedHead
        + "Unix-EOL-Marker:yes\r\nUse-Compression:yes\r\nMessage-ID:1\r\n\r\n" + zipped;
    EXPECT_EQ(Received(*first, firstExpected), firstExpected);

    ScriptedPeer older;
    control.Connect("127.0.0.1", older.Port(), false);
    EXPECT_EQ(app.serverAllowsCompression, 0) << "the previous server's Challenge carried over";
    QTcpSocket *second = older.Accept();
    ASSERT_NE(second, nullptr);
    second->write("200\r\nProtocol-Version:1.0\r\n\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.replies.size() == 2; }, kWaitMs));
    app.settings.endOfLine = "Win EOL (\\r\\n)";
    sendAdd();
    const std::string secondExpected = "104\r\nProject:$/a\r\nFile:f.txt\r\nMod Time:01/02/2026 03:04\r\n"
                                       "Content-Length:400\r\nMessage-ID:0\r\n\r\n"
                                       + content;
    EXPECT_EQ(Received(*second, secondExpected), secondExpected);
    EXPECT_TRUE(prompts.Messages().empty());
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
