// Every error reply of the protocol, sent by a scripted peer after a real login, against the
// window: what the user is shown, whether the operation's level ends, whether the session goes.
#include "frame_fixture.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <optional>

#include "wire_codes.h"
#include "wire_message.h"

using guitest::FrameFixture;
using guitest::Press;
using guitest::SetText;

namespace {

// A peer that greets, accepts the login and then answers one request with a scripted reply.
class ErrorPeer
{
public:
    ErrorPeer() { EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0)); }
    int Port() const { return m_server.serverPort(); }

    bool AcceptAndGreet(const std::string &greeting = kChallenge)
    {
        if (!QTest::qWaitFor([&] { return m_server.hasPendingConnections(); }, guitest::kWaitMs))
            return false;
        m_socket = m_server.nextPendingConnection();
        Write(greeting);
        return true;
    }

    static constexpr char kChallenge[] =
        "200\r\nProtocol-Version:2.0\r\nDatabase Aliases:main\r\nContent-Length:8\r\n\r\nMain\r\n\r\n";
    // The Message-ID of the next whole request, once it has arrived.
    std::optional<std::string> NextRequestId()
    {
        const bool arrived = QTest::qWaitFor([&] {
            m_received += m_socket->readAll().toStdString();
            const size_t end = m_received.find("\r\n\r\n");
            return end != std::string::npos;
        }, guitest::kWaitMs);
        if (!arrived)
            return std::nullopt;
        const size_t end = m_received.find("\r\n\r\n");
        const std::string head = m_received.substr(0, end);
        m_received.erase(0, end + 4);
        const std::string name = "Message-ID:";
        const size_t at = head.find(name);
        if (at == std::string::npos)
            return std::nullopt;
        const size_t start = at + name.size();
        return head.substr(start, head.find_first_of("\r\n", start) - start);
    }
    void Reply(int code, const std::string &id, const std::string &extraHeaders = "")
    {
        Write(std::to_string(code) + "\r\nResponse-To:" + id + "\r\n" + extraHeaders + "\r\n");
    }
    bool PeerClosed()
    {
        return QTest::qWaitFor([&] { return m_socket->state() != QAbstractSocket::ConnectedState; },
                               guitest::kWaitMs);
    }

private:
    void Write(const std::string &bytes)
    {
        m_socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
        m_socket->flush();
    }

    QTcpServer m_server;
    QTcpSocket *m_socket = nullptr;
    std::string m_received;
};

class ErrorReplyTest : public FrameFixture
{
protected:
    void LogIn()
    {
        MakeFrame();
        prompts.ExpectDialog("130", [&](QDialog &dialog) {
            SetText(dialog, "1096", "127.0.0.1");
            SetText(dialog, "1097", std::to_string(peer.Port()));
            return Press(dialog, "1");
        });
        ExpectLogin("alice", "secret");
        Core().RunCommand(IdConnectToServer);
        ASSERT_TRUE(peer.AcceptAndGreet());
        const std::optional<std::string> login = peer.NextRequestId();
        ASSERT_TRUE(login);
        peer.Reply(wire::Success, *login);
        ASSERT_TRUE(WaitLoggedIn());
        // The first login asks for the tree; an empty answer leaves nothing selected, so no
        // file list follows and the next request is the test's own.
        const std::optional<std::string> tree = peer.NextRequestId();
        ASSERT_TRUE(tree);
        peer.Reply(wire::ProjectTree, *tree);
        ASSERT_TRUE(WaitIdle());
    }

    // A get-file request of a running operation, as a command would send it.
    std::string SendRequest()
    {
        Core().BeginOperation(false);
        auto request = std::make_unique<WireMessage>();
        request->code = wire::GetFile;
        request->AddHeader("Project", "$/a");
        request->AddHeader("File", "f.txt");
        request->AddHeader("Label", "L1");
        request->AddHeader("Version", "7");
        EXPECT_TRUE(Core().SendRequest(std::move(request)));
        const std::optional<std::string> id = peer.NextRequestId();
        EXPECT_TRUE(id);
        return id.value_or("");
    }

    ErrorPeer peer;
};

enum class Shown { Log, Box };
enum class After { LevelEnds, LevelStays, SessionDropped };

struct Case
{
    int code;
    std::string extraHeaders;
    Shown shown;
    std::string text;
    After after;
};

class ErrorReplyTable : public ErrorReplyTest, public ::testing::WithParamInterface<Case>
{
};

TEST_P(ErrorReplyTable, ShowsItsTextAndEndsAsTheTableSays)
{
    const Case &c = GetParam();
    LogIn();
    if (c.shown == Shown::Box)
        prompts.ExpectMessage(c.text);
    peer.Reply(c.code, SendRequest(), c.extraHeaders);

    if (c.shown == Shown::Log) {
        ASSERT_TRUE(WaitForLog(c.text));
    } else {
        ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.Done(); }, guitest::kWaitMs));
    }
    switch (c.after) {
    case After::LevelEnds:
        EXPECT_EQ(Core().BusyLevel(), 0);
        EXPECT_TRUE(Core().Session().loggedIn);
        EXPECT_EQ(Core().Session().currentHost, "127.0.0.1");
        break;
    case After::LevelStays:
        EXPECT_EQ(Core().BusyLevel(), 1);
        break;
    case After::SessionDropped:
        EXPECT_EQ(Core().BusyLevel(), 0);
        EXPECT_TRUE(Core().Session().currentHost.empty());
        EXPECT_FALSE(Core().Session().loggedIn);
        EXPECT_FALSE(Core().IsLinkOpen());
        EXPECT_TRUE(peer.PeerClosed());  // the client closed its side too
        if (c.code == wire::AuthorizationFailed) {
            EXPECT_TRUE(Core().Session().password.empty());
        }
        break;
    }
    EXPECT_FALSE(Core().HoldsStateLock());
}

const std::string kHostileBody = "磁盘已满\x1b[31m<b>x</b>";

INSTANTIATE_TEST_SUITE_P(
    AllCodes, ErrorReplyTable,
    ::testing::Values(
        Case{400, "", Shown::Log, "操作失败 - $/a/f.txt", After::LevelEnds},
        Case{400, "Content-Length:" + std::to_string(kHostileBody.size()) + "\r\n\r\n" + kHostileBody,
             Shown::Box, "磁盘已满 [31m<b>x</b>", After::LevelEnds},
        Case{401, "", Shown::Log, "没有这个文件或项目: $/a/f.txt", After::LevelEnds},
        Case{402, "", Shown::Log, "文件或项目未被锁定: $/a/f.txt", After::LevelEnds},
        Case{403, "", Shown::Box, "无效的密码，登录失败", After::SessionDropped},
        Case{404, "", Shown::Log, "错误的消息格式 (没有消息头)", After::LevelEnds},
        Case{405, "", Shown::Log, "无效的标签: L1", After::LevelEnds},
        Case{406, "", Shown::Log, "无效的文件版本: 7", After::LevelEnds},
        Case{407, "", Shown::Log, "服务器接收到一个无法识别的消息", After::LevelEnds},
        Case{408, "", Shown::Box, "客户端版本使用了无效的协议版本", After::SessionDropped},
        Case{409, "", Shown::Log, "无法添加文件到项目: $/a/f.txt", After::LevelEnds},
        Case{410, "", Shown::Log, "无法锁定文件: $/a/f.txt", After::LevelEnds},
        Case{411, "", Shown::Box, "未被授权访问这个服务器", After::SessionDropped},
        Case{416, "", Shown::Box, "服务器无法定位数据库初始化文件 ", After::SessionDropped},
        Case{417, "", Shown::Box, "服务器无法定位数据库自动化组件", After::SessionDropped},
        Case{418, "", Shown::Box, "服务器无法定位加密组件", After::SessionDropped},
        Case{420, "", Shown::Box, "服务器无法连接到数据库。\n\n要获取更多信息，请检查服务器日志文件。",
             After::SessionDropped},
        Case{421, "", Shown::Log, "操作失败，可能没有必要的权限 $/a/f.txt", After::LevelEnds},
        Case{422, "", Shown::Log, "$/a/f.txt钉住到指定版本。", After::LevelEnds},
        Case{424, "", Shown::Box, "服务器上没有配置缺陷追踪。", After::LevelEnds},
        Case{425, "", Shown::Box, "服务器无法与缺陷追踪系统通信。", After::LevelEnds},
        Case{426, "", Shown::Log, "无法识别的消息: 426", After::LevelStays},
        Case{299, "", Shown::Log, "无法识别的消息: 299", After::LevelStays}));

TEST_F(ErrorReplyTest, AReplyToNothingSentIsLoggedAndDropped)
{
    LogIn();
    peer.Reply(wire::NoSuchFileOrProject, "4711");
    ASSERT_TRUE(WaitForLog("未发送消息的响应!"));
    EXPECT_FALSE(LogContains("没有这个文件或项目: "));
    EXPECT_TRUE(Core().Session().loggedIn);
}

TEST_F(ErrorReplyTest, SecureGreetingIsRefused)
{
    MakeFrame();
    prompts.ExpectDialog("130", [&](QDialog &dialog) {
        SetText(dialog, "1096", "127.0.0.1");
        SetText(dialog, "1097", std::to_string(peer.Port()));
        return Press(dialog, "1");
    });
    prompts.ExpectMessage("这个客户端无法连接到安全端口");
    Core().RunCommand(IdConnectToServer);
    ASSERT_TRUE(peer.AcceptAndGreet("250\r\nProtocol-Version:2.0\r\n\r\n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.Done(); }, guitest::kWaitMs));
    EXPECT_EQ(Core().Session().currentPort, -1);
    EXPECT_TRUE(Core().Session().currentHost.empty());
    EXPECT_EQ(Core().BusyLevel(), 0);
    EXPECT_FALSE(Core().IsLinkOpen());
    EXPECT_TRUE(peer.PeerClosed());
}

}  // namespace
