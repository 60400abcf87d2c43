#include "server_socket.h"
#include "connection_end_handler.h"
#include "local_files.h"
#include "request_body.h"
#include "server_socket_owner.h"
#include "wire_codes.h"
#include "wire_header_names.h"
#include "wire_test_util.h"
#include "wire_writer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the event loop until `done` holds. The limit only keeps a broken build from hanging; no
// test asserts anything about time.
bool WaitUntil(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 30000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The main frame's part, recorded.
struct RecordingOwner : ServerSocketOwner, ConnectionEndHandler {
    struct Dispatch {
        int32_t code;
        int32_t requestCode; // 0 without a request
        bool final;
        std::string body;
    };

    void DispatchReply(WireMessage &reply, const WireMessage *request, bool final) override
    {
        dispatches.push_back({reply.code, request ? request->code : 0, final, std::string(reply.Body())});
        if (onDispatch)
            onDispatch(reply);
    }
    void OnConnectionEnded(const char *reason) override
    {
        reasons.push_back(reason ? reason : "<none>");
        // Like connection control: the socket is closed and stays alive.
        if (socket)
            socket->Close();
    }
    void LogMessage(const std::string &text) override { logs.push_back(text); }
    void SetProgress(double fraction) override { progress.push_back(fraction); }
    void SetLastCommandCode(int32_t code) override { lastCodes.push_back(code); }

    CServerSocket *socket = nullptr;
    std::function<void(WireMessage &)> onDispatch;
    std::vector<Dispatch> dispatches;
    std::vector<std::string> reasons;
    std::vector<std::string> logs;
    std::vector<double> progress;
    std::vector<int32_t> lastCodes;
};

// The other end: a listener on 127.0.0.1 that records what each connection sends and writes
// scripted bytes back.
class ScriptedPeer
{
public:
    ScriptedPeer()
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *connection = m_server.nextPendingConnection()) {
                const size_t index = m_connections.size();
                m_connections.push_back(connection);
                m_bytes.emplace_back();
                if (m_limitReading)
                    connection->setReadBufferSize(64 * 1024);
                QObject::connect(connection, &QTcpSocket::readyRead, [this, connection, index] {
                    if (!m_paused)
                        m_bytes[index] += connection->readAll().toStdString();
                });
            }
        });
    }

    int Port() const { return m_server.serverPort(); }
    size_t Connections() const { return m_connections.size(); }
    QTcpSocket &Connection() { return *m_connections.back(); }
    std::string &Bytes() { return m_bytes.back(); }

    void Write(const std::string &bytes)
    {
        Connection().write(bytes.data(), static_cast<qint64>(bytes.size()));
        Connection().flush();
    }

    // Stops taking bytes from the network, so that the client's sends back up.
    void Pause()
    {
        m_limitReading = true;
        m_paused = true;
    }
    void Resume()
    {
        m_paused = false;
        for (size_t i = 0; i < m_connections.size(); ++i)
            m_bytes[i] += m_connections[i]->readAll().toStdString();
    }

    // The requests received on the latest connection so far.
    std::vector<std::unique_ptr<WireMessage>> Requests()
    {
        WireReader reader(InflateTrigger::OriginalSizeHeader);
        std::vector<std::unique_ptr<WireMessage>> requests;
        EXPECT_TRUE(reader.Feed(Bytes(), requests)) << reader.Error();
        return requests;
    }

    bool WaitForRequests(size_t count)
    {
        return WaitUntil([&] { return !m_connections.empty() && Requests().size() >= count; });
    }

private:
    QTcpServer m_server;
    std::vector<QTcpSocket *> m_connections;
    std::vector<std::string> m_bytes;
    bool m_paused = false;
    bool m_limitReading = false;
};

std::unique_ptr<WireMessage> Request(int32_t code, std::vector<std::pair<std::string, std::string>> headers = {})
{
    auto request = std::make_unique<WireMessage>();
    request->code = code;
    for (auto &[name, value] : headers)
        request->AddHeader(name, value);
    return request;
}

std::string HeaderNames(const WireMessage &message)
{
    std::string names;
    for (int i = 0; const WireHeader *header = message.GetHeaderAt(i); ++i)
        names += (i ? "," : "") + header->name;
    return names;
}

const char kChallenge[] = "200\r\nProtocol-Version:2.0\r\n\r\n";

class ServerSocketTest : public ::testing::Test
{
protected:
    using SocketPtr = std::unique_ptr<CServerSocket, CServerSocket::Deleter>;

    // The socket reads `options` whenever it needs them, as it reads the application's.
    SocketPtr MakeSocket()
    {
        SocketPtr socket(new CServerSocket(owner, owner, [this] { return options; }));
        owner.socket = socket.get();
        return socket;
    }

    // Connects directly to the peer and waits for its Challenge to be dispatched.
    SocketPtr Connected()
    {
        SocketPtr socket = MakeSocket();
        const size_t connections = peer.Connections();
        EXPECT_TRUE(socket->Connect("127.0.0.1", peer.Port()));
        EXPECT_TRUE(WaitUntil([&] { return peer.Connections() > connections; }));
        const size_t dispatched = owner.dispatches.size();
        peer.Write(kChallenge);
        EXPECT_TRUE(WaitUntil([&] { return owner.dispatches.size() > dispatched; }));
        return socket;
    }

    void TearDown() override
    {
        owner.socket = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ServerSocketOptions options;
    RecordingOwner owner;
    ScriptedPeer peer;
};

TEST_F(ServerSocketTest, MessageIdStartsAtZeroOnEveryConnection)
{
    options.useCompression = true;
    options.serverAllowsCompression = true;
    {
        SocketPtr socket = Connected();
        EXPECT_EQ(owner.dispatches.at(0).code, wire::Challenge);
        EXPECT_EQ(owner.dispatches.at(0).requestCode, 0);
        socket->SendWireMessage(Request(wire::Login, {{"Username", "u"}}));
        socket->SendWireMessage(Request(wire::GetFileList, {{"Project", "$/a"}}));
        ASSERT_TRUE(peer.WaitForRequests(2));
        auto requests = peer.Requests();
        EXPECT_EQ(*requests[0]->GetHeader("Message-ID"), "0");
        EXPECT_EQ(requests[0]->GetHeader("Use-Compression"), nullptr) << "never on a login";
        EXPECT_EQ(*requests[1]->GetHeader("Message-ID"), "1");
        EXPECT_EQ(*requests[1]->GetHeader("Use-Compression"), "yes");
        EXPECT_EQ(owner.lastCodes, std::vector<int32_t>{wire::GetFileList}) << "the login is not recorded";
    }
    SocketPtr second = Connected();
    second->SendWireMessage(Request(wire::GetProjectTree, {{"Project", "$/"}}));
    ASSERT_TRUE(peer.WaitForRequests(1));
    EXPECT_EQ(*peer.Requests().at(0)->GetHeader("Message-ID"), "0");
}

TEST_F(ServerSocketTest, MarkerHeadersFollowSettingsAndProtocolVersion)
{
    struct Case {
        const char *endOfLine;
        bool useCompression;
        bool serverAllows;
        int32_t code;
        const char *headers;
    };
    const Case cases[] = {
        {"Unix EOL (\\n)", true, true, wire::GetFileList, "Project,Unix-EOL-Marker,Use-Compression,Message-ID"},
        {"Mac (\\r)", true, false, wire::GetFileList, "Project,Mac-EOL-Marker,Message-ID"},
        {"Windows (\\r\\n)", true, true, wire::ResolveBugs, "Project,Use-Compression,Message-ID"},
        {"Windows (\\r\\n)", false, true, wire::GetFileList, "Project,Message-ID"},
        {"Unix EOL (\\n)", true, true, wire::Login, "Project,Unix-EOL-Marker,Message-ID"},
    };
    SocketPtr socket = Connected();
    for (const Case &c : cases) {
        // Changed between two sends of one socket: each request follows the options of its send.
        options.endOfLine = c.endOfLine;
        options.useCompression = c.useCompression;
        options.serverAllowsCompression = c.serverAllows;
        socket->SendWireMessage(Request(c.code, {{"Project", "$/a"}}));
    }
    ASSERT_TRUE(peer.WaitForRequests(std::size(cases)));
    auto requests = peer.Requests();
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(HeaderNames(*requests[i]), cases[i].headers) << i;
        for (const char *marker : {"Unix-EOL-Marker", "Mac-EOL-Marker", "Use-Compression"}) {
            if (const std::string *value = requests[i]->GetHeader(marker)) {
                EXPECT_EQ(*value, "yes");
            }
        }
    }
}

TEST_F(ServerSocketTest, FinalReplyRuleKeepsProjectRequestsPending)
{
    SocketPtr socket = Connected();
    for (int32_t code : {wire::GetProject, wire::CheckOutProject, wire::ShareProject, wire::GetProject})
        socket->SendWireMessage(Request(code, {{"Project", "$/p"}}));
    ASSERT_TRUE(peer.WaitForRequests(4));
    EXPECT_EQ(socket->Pending().Size(), 4u);

    struct Reply {
        int32_t code;
        const char *responseTo; // null: no header
        int32_t requestCode;
        bool final;
    };
    const Reply replies[] = {
        {203, "0", 111, false}, {304, "0", 111, false}, {300, "0", 111, true},
        {203, "1", 115, false}, {304, "1", 115, false}, {300, "1", 115, true},
        {203, "2", 125, false}, {205, "2", 125, false}, {304, "2", 125, false}, {300, "2", 125, true},
        {205, "3", 111, true},  {300, "3", 0, false},   {300, "77", 0, false},  {300, nullptr, 0, false},
    };
    std::string stream;
    for (const Reply &r : replies)
        stream += std::to_string(r.code) + "\r\n" + (r.responseTo ? std::string("Response-To:") + r.responseTo + "\r\n" : "")
                  + "\r\n";
    const size_t before = owner.dispatches.size();
    peer.Write(stream);
    ASSERT_TRUE(WaitUntil([&] { return owner.dispatches.size() == before + std::size(replies); }));
    for (size_t i = 0; i < std::size(replies); ++i) {
        const auto &d = owner.dispatches[before + i];
        EXPECT_EQ(d.code, replies[i].code) << i;
        EXPECT_EQ(d.requestCode, replies[i].requestCode) << i;
        EXPECT_EQ(d.final, replies[i].final) << i;
    }
    EXPECT_EQ(socket->Pending().Size(), 0u);
    EXPECT_TRUE(owner.reasons.empty());
}

TEST_F(ServerSocketTest, ReceivedFileIsLoggedInflatedAndProgressEndsFull)
{
    SocketPtr socket = Connected();
    socket->SendWireMessage(Request(wire::GetFile, {{"Project", "$/p"}, {"File", "f.c"}}));
    ASSERT_TRUE(peer.WaitForRequests(1));
    std::string content;
    for (int i = 0; i < 4000; ++i)
        content += std::to_string(i * 7919 % 10007) + ",";
    const std::string zipped = Deflate(content);
    peer.Write("203\r\nResponse-To:0\r\nProject:$/p\r\nFile:f.c\r\nUse-Compression:yes\r\nOriginal-Size:"
               + std::to_string(content.size()) + "\r\nContent-Length:" + std::to_string(zipped.size())
               + "\r\n\r\n" + zipped);
    ASSERT_TRUE(WaitUntil([&] { return owner.dispatches.size() == 2; }));
    EXPECT_EQ(owner.dispatches[1].body, content);
    EXPECT_TRUE(owner.dispatches[1].final);
    EXPECT_EQ(owner.logs, std::vector<std::string>{"正在接收文件: $/p/f.c"});
    ASSERT_GT(owner.progress.size(), 1u) << "the compressed body spans several reads";
    EXPECT_EQ(owner.progress.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(owner.progress.begin(), owner.progress.end()));
}

// A reply whose body inflates to fewer bytes than its "Original-Size" is whole: it is delivered
// with the inflated length and the connection goes on.
TEST_F(ServerSocketTest, ReplyInflatingShortOfOriginalSizeIsDeliveredWhole)
{
    SocketPtr socket = Connected();
    socket->SendWireMessage(Request(wire::GetFile, {{"Project", "$/p"}, {"File", "f.c"}}));
    ASSERT_TRUE(peer.WaitForRequests(1));
    const std::string content = "short file\r\n";
    const std::string zipped = Deflate(content);
    peer.Write("203\r\nResponse-To:0\r\nProject:$/p\r\nFile:f.c\r\nUse-Compression:yes\r\nOriginal-Size:"
               + std::to_string(content.size() + 100) + "\r\nContent-Length:" + std::to_string(zipped.size())
               + "\r\n\r\n" + zipped + "300\r\n\r\n");
    ASSERT_TRUE(WaitUntil([&] { return owner.dispatches.size() == 3; }));
    EXPECT_EQ(owner.dispatches[1].code, wire::File);
    EXPECT_EQ(owner.dispatches[1].body, content);
    EXPECT_TRUE(owner.dispatches[1].final);
    EXPECT_EQ(owner.dispatches[2].code, wire::Success);
    EXPECT_TRUE(owner.reasons.empty());
}

// A check-in as the server receives it: the comment's line feeds removed and its carriage
// returns kept in the one "Log" line, "Original-Size" between "File" and "Mod Time", the markers
// of the socket after the builder's headers.
TEST_F(ServerSocketTest, CheckInWithAMultiLineCommentGoesOutByteForByte)
{
    options.endOfLine = "Win EOL (\\r\\n)";
    options.useCompression = true;
    options.serverAllowsCompression = true;
    SocketPtr socket = Connected();
    const std::string content = "line one\r\nline two\r\n";
    auto checkIn = Request(wire::CheckInFile, {{"Project", "$/p"}, {"File", "a.c"}});
    std::optional<wire::RequestBody> body = wire::RequestBody::Prepare(content, wire::BodyEncoding::Compressed);
    ASSERT_TRUE(body);
    body->AddOriginalSize(*checkIn);
    checkIn->AddHeader("Mod Time", "12/31/2026 23:59");
    std::move(*body).AttachTo(*checkIn);
    checkIn->AddHeader("Log", tvn::RemoveLineFeeds("first line\r\nsecond line\r\n"));
    checkIn->AddHeader("Keep-Checked-Out", "no");
    checkIn->AddHeader("Send-Checkout-Project", "");
    ASSERT_TRUE(socket->SendWireMessage(std::move(checkIn)));
    ASSERT_TRUE(peer.WaitForRequests(1));

    const std::string zipped = Deflate(content);
    EXPECT_EQ(peer.Bytes(), "110\r\nProject:$/p\r\nFile:a.c\r\nOriginal-Size:" + std::to_string(content.size())
                                + "\r\nMod Time:12/31/2026 23:59\r\nContent-Length:" + std::to_string(zipped.size())
                                + "\r\nLog:first line\rsecond line\r\r\nKeep-Checked-Out:no\r\n"
                                  "Send-Checkout-Project:\r\nUse-Compression:yes\r\nMessage-ID:0\r\n\r\n"
                                + zipped);
    auto requests = peer.Requests();
    EXPECT_EQ(*requests[0]->GetHeader("Log"), "first line\rsecond line\r");
    EXPECT_EQ(requests[0]->Body(), content);
}

TEST_F(ServerSocketTest, RequestsQueuedWhileSendingBlocksLeaveInOrder)
{
    peer.Pause();
    SocketPtr socket = Connected();
    const std::string big(24 * 1024 * 1024, 'B');
    auto add = Request(wire::AddFile, {{"Project", "$/p"}, {"File", "big.bin"}});
    wire::AttachRequestBody(*add, big, wire::BodyEncoding::Plain);
    auto checkIn = Request(wire::CheckInFile, {{"Project", "$/p"}, {"File", "small.txt"}});
    wire::AttachRequestBody(*checkIn, "small body", wire::BodyEncoding::Plain);

    socket->SendWireMessage(std::move(add));
    EXPECT_GT(socket->QueuedSendBytes(), 0u) << "the big body waits for the socket";
    socket->SendWireMessage(Request(wire::GetFileList, {{"Project", "$/p"}}));
    socket->SendWireMessage(std::move(checkIn));
    // Let the network back up while the peer reads nothing.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_GT(socket->QueuedSendBytes(), 0u);

    peer.Resume();
    ASSERT_TRUE(WaitUntil([&] {
        peer.Resume();
        return socket->QueuedSendBytes() == 0 && peer.Requests().size() == 3;
    }));
    auto requests = peer.Requests();
    EXPECT_EQ(requests[0]->code, wire::AddFile);
    EXPECT_EQ(requests[0]->Body(), big);
    EXPECT_EQ(requests[1]->code, wire::GetFileList);
    EXPECT_EQ(requests[2]->code, wire::CheckInFile);
    EXPECT_EQ(requests[2]->Body(), "small body");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(*requests[i]->GetHeader("Message-ID"), std::to_string(i));
    EXPECT_EQ(owner.logs, (std::vector<std::string>{"添加文件: $/p/big.bin", "正在签入文件: $/p/small.txt"}));
    EXPECT_EQ(owner.progress.back(), -1.0);
}

TEST_F(ServerSocketTest, ProxyTunnel)
{
    struct Case {
        const char *what;
        std::vector<std::string> segments;
        const char *reason; // null: the Challenge must arrive through the tunnel
        bool proxyCloses = false; // the proxy closes after its segments
    };
    const Case cases[] = {
        {"200 with the Challenge in the same segment",
         {"HTTP/1.1 200 Connection established\r\n\r\n" + std::string(kChallenge)}, nullptr},
        {"answer split over three reads", {"HTTP/1.1 2", "00 OK\r\n\r", "\n" + std::string(kChallenge)}, nullptr},
        {"407 with a body",
         {"HTTP/1.0 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic\r\n\r\nlogin first"},
         "HTTP 代理返回:\nlogin first"},
        {"407 without a body", {"HTTP/1.0 407 Proxy Authentication Required\r\n\r\n"},
         "HTTP 代理返回:\n通过 HTTP 代理连接到远程服务器出错"},
        {"status line too short", {"HTTP/1.1\r\n\r\n"}, "HTTP 代理返回:\n通过 HTTP 代理连接到远程服务器出错"},
        {"head that never ends", {"HTTP/1.1 200 OK\r\n" + std::string(20000, 'h')}, "通过 HTTP 代理连接到远程服务器出错"},
        {"status line, then the proxy closes", {"HTTP/1.1 502 Bad Gateway\r\n"}, "通过 HTTP 代理连接到远程服务器出错",
         true},
        {"200 without its blank line, then the proxy closes", {"HTTP/1.1 200 Connection established\r\n"},
         "通过 HTTP 代理连接到远程服务器出错", true},
        {"closed before any answer", {}, "服务器关闭了连接", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        owner = RecordingOwner();
        options.useHttpProxy = true;
        options.proxyHost = "127.0.0.1";
        options.proxyPort = peer.Port();
        SocketPtr socket = MakeSocket();
        QTcpSocket *platform = socket->findChild<QTcpSocket *>();
        int reads = 0;
        QObject::connect(platform, &QTcpSocket::readyRead, [&] { ++reads; });
        const size_t connections = peer.Connections();
        ASSERT_TRUE(socket->Connect("tvn.example", 4711));
        ASSERT_TRUE(WaitUntil([&] { return peer.Connections() > connections; }));
        ASSERT_TRUE(WaitUntil([&] { return peer.Bytes().size() >= 37; }));
        EXPECT_EQ(peer.Bytes(), "CONNECT tvn.example:4711 HTTP/1.1\r\n\r\n");
        for (const std::string &segment : c.segments) {
            const int before = reads;
            peer.Write(segment);
            ASSERT_TRUE(WaitUntil([&] { return reads > before && platform->bytesAvailable() == 0; }));
        }
        if (c.proxyCloses)
            peer.Connection().disconnectFromHost();
        ASSERT_TRUE(WaitUntil([&] { return !owner.dispatches.empty() || !owner.reasons.empty(); }));
        if (c.reason) {
            EXPECT_EQ(owner.reasons, std::vector<std::string>{c.reason});
            EXPECT_TRUE(owner.dispatches.empty());
        } else {
            EXPECT_TRUE(owner.reasons.empty());
            ASSERT_EQ(owner.dispatches.size(), 1u);
            EXPECT_EQ(owner.dispatches[0].code, wire::Challenge);
        }
    }
}

TEST_F(ServerSocketTest, ConnectFailure)
{
    int closedPort;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    SocketPtr socket = MakeSocket();
    ASSERT_TRUE(socket->Connect("127.0.0.1", closedPort));
    ASSERT_TRUE(WaitUntil([&] { return !owner.reasons.empty(); }));
    EXPECT_EQ(owner.reasons, std::vector<std::string>{"无法连接到服务器"});
    EXPECT_FALSE(socket->Connect("127.0.0.1", 70000));
    EXPECT_FALSE(socket->Connect("", 80));
    EXPECT_FALSE(socket->Connect("no-such-host.invalid", 80));
}

TEST_F(ServerSocketTest, ServerClosingTheConnection)
{
    SocketPtr socket = Connected();
    peer.Connection().close();
    ASSERT_TRUE(WaitUntil([&] { return !owner.reasons.empty(); }));
    EXPECT_EQ(owner.reasons, std::vector<std::string>{"服务器关闭了连接"});
}

TEST_F(ServerSocketTest, ClosingItselfIsNoNotification)
{
    SocketPtr socket = Connected();
    socket->Close();
    peer.Write("300\r\n\r\n");
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(owner.reasons.empty());
    EXPECT_EQ(owner.dispatches.size(), 1u);
}

TEST_F(ServerSocketTest, MalformedRepliesCloseWithTheReceiveError)
{
    const std::string streams[] = {
        "12345678901\r\n",
        "203\r\nContent-Length:-5\r\n\r\n",
        "203\r\nContent-Length:999999999\r\n\r\n",
        "203\r\nUse-Compression:yes\r\nOriginal-Size:5\r\nContent-Length:3\r\n\r\nabc",
        // More bytes than "Original-Size" gives room for.
        "203\r\nUse-Compression:yes\r\nOriginal-Size:3\r\nContent-Length:" + std::to_string(Deflate("abcd").size())
            + "\r\n\r\n" + Deflate("abcd"),
    };
    for (const std::string &stream : streams) {
        SCOPED_TRACE(stream);
        owner = RecordingOwner();
        SocketPtr socket = Connected();
        peer.Write(stream);
        ASSERT_TRUE(WaitUntil([&] { return !owner.reasons.empty(); }));
        EXPECT_EQ(owner.reasons, std::vector<std::string>{"从服务器接收数据出错，正在关闭连接"});
        EXPECT_EQ(owner.dispatches.size(), 1u) << "only the Challenge";
    }
}

TEST_F(ServerSocketTest, NotificationErrorsAndSendFailures)
{
    {
        SocketPtr socket = Connected();
        socket->OnReceive(10054);
        EXPECT_EQ(owner.reasons.back(), "从服务器读取数据出错，正在关闭连接");
    }
    {
        SocketPtr socket = Connected();
        socket->OnSend(10054);
        EXPECT_EQ(owner.reasons.back(), "发送数据到服务器出错，正在关闭连接");
    }
    {
        // Never connected: the platform socket refuses the bytes.
        SocketPtr socket = MakeSocket();
        socket->SendWireMessage(Request(wire::KeepAlive));
        EXPECT_EQ(owner.reasons.back(), "发送数据到服务器出错");
    }
    EXPECT_EQ(owner.reasons.size(), 3u);
}

TEST_F(ServerSocketTest, BytesArrivingDuringADispatchAreStillRead)
{
    SocketPtr socket = Connected();
    QTcpSocket *platform = socket->findChild<QTcpSocket *>();
    owner.onDispatch = [&](WireMessage &reply) {
        if (reply.code != wire::Success)
            return;
        // A modal box: the next reply arrives while it is shown, and Qt announces nothing more.
        peer.Write("401\r\n\r\n");
        WaitUntil([&] { return platform->bytesAvailable() > 0; });
    };
    peer.Write("300\r\n\r\n");
    ASSERT_TRUE(WaitUntil([&] { return owner.dispatches.size() == 3; }));
    EXPECT_EQ(owner.dispatches[2].code, wire::NoSuchFileOrProject);
}

TEST_F(ServerSocketTest, DestroyedFromInsideADispatch)
{
    SocketPtr socket = Connected();
    QPointer<CServerSocket> watch(socket.get());
    owner.onDispatch = [&](WireMessage &) {
        owner.socket = nullptr;
        socket.reset(); // a reconnect replaces the socket while its receive loop runs
    };
    peer.Write("300\r\n\r\n301\r\n\r\n302\r\n\r\n");
    ASSERT_TRUE(WaitUntil([&] { return owner.dispatches.size() >= 2; }));
    EXPECT_FALSE(socket);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(owner.dispatches.size(), 2u) << "nothing is dispatched after the destruction";
}

TEST_F(ServerSocketTest, RequestWithAnUnwritableHeaderIsNotSent)
{
    SocketPtr socket = Connected();
    EXPECT_FALSE(socket->SendWireMessage(Request(wire::CheckInFile, {{"Log", "x\r\n\r\n199\r\n"}})));
    EXPECT_EQ(socket->Pending().Size(), 0u);
    EXPECT_EQ(owner.logs.size(), 1u);
    EXPECT_EQ(owner.logs[0].find("x\r"), std::string::npos) << "the value is not logged";
    EXPECT_TRUE(socket->SendWireMessage(Request(wire::KeepAlive)));
    ASSERT_TRUE(peer.WaitForRequests(1));
    auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]->code, wire::KeepAlive);
    EXPECT_EQ(*requests[0]->GetHeader("Message-ID"), "0");
}

} // namespace
