#include "server_socket.h"

#include "connection_end_handler.h"
#include "server_socket_owner.h"
#include "wire_codes.h"
#include "wire_header_names.h"
#include "wire_number.h"
#include "wire_writer.h"

#include <QHostInfo>
#include <QNetworkProxy>
#include <QSignalBlocker>
#include <QTcpSocket>

#include <algorithm>
#include <optional>

namespace {

constexpr char kConnectFailed[] = "无法连接到服务器";
constexpr char kReadFailed[] = "从服务器读取数据出错，正在关闭连接";
constexpr char kReceiveFailed[] = "从服务器接收数据出错，正在关闭连接";
constexpr char kSendFailed[] = "发送数据到服务器出错";
constexpr char kSendNotificationFailed[] = "发送数据到服务器出错，正在关闭连接";
constexpr char kServerClosed[] = "服务器关闭了连接";
constexpr char kProxyFailed[] = "通过 HTTP 代理连接到远程服务器出错";
constexpr char kProxyAnswered[] = "HTTP 代理返回:\n";

std::string ProjectPath(const WireMessage &message)
{
    return HeaderOrEmpty(message, wire::hdr::Project) + "/" + HeaderOrEmpty(message, wire::hdr::File);
}

// Qt numbers its socket errors from 0; the notifications keep 0 for success.
int NotificationError(QAbstractSocket::SocketError error)
{
    return static_cast<int>(error) + 1;
}

} // namespace

// Counts the notifications (and sends) on the stack. The owner may destroy the socket from inside
// any of them, for example a reconnect from a modal box that a reply handler shows; the deletion
// then waits until the outermost one has returned.
class CServerSocket::NotificationScope
{
public:
    explicit NotificationScope(CServerSocket &socket) : m_socket(socket) { ++socket.m_notificationDepth; }
    ~NotificationScope()
    {
        if (--m_socket.m_notificationDepth == 0 && m_socket.m_destroyPending)
            m_socket.deleteLater();
    }
    NotificationScope(const NotificationScope &) = delete;
    NotificationScope &operator=(const NotificationScope &) = delete;

private:
    CServerSocket &m_socket;
};

CServerSocket::CServerSocket(ServerSocketOwner &owner, ConnectionEndHandler &endHandler,
                             ServerSocketOptionsSource options)
    : m_owner(owner), m_endHandler(endHandler), m_options(std::move(options)),
      m_socket(new QTcpSocket(this)), m_progress(owner)
{
    // The tunnel is ours: a system-wide Qt proxy must not wrap it a second time.
    m_socket->setProxy(QNetworkProxy::NoProxy);
    connect(m_socket, &QTcpSocket::connected, this, [this] { OnConnect(0); });
    connect(m_socket, &QTcpSocket::readyRead, this, [this] { OnReceive(0); });
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this] { OnSend(0); });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] { OnClose(0); });
    connect(m_socket, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError error) { OnSocketError(error); });
}

CServerSocket::~CServerSocket()
{
    // The platform socket aborts when it is destroyed; its signals must not reach a half-destroyed
    // object.
    disconnect(m_socket, nullptr, this, nullptr);
}

void CServerSocket::SetProxyTarget(std::string host, int port)
{
    m_proxyHost = std::move(host);
    m_proxyPort = port;
}

bool CServerSocket::Connect(const std::string &host, int port)
{
    const ServerSocketOptions options = m_options();
    std::string connectHost = host;
    int connectPort = port;
    if (options.UsesProxy()) {
        SetProxyTarget(host, port);
        connectHost = options.proxyHost;
        connectPort = options.proxyPort;
    } else {
        SetProxyTarget({}, 0);
    }
    if (connectHost.empty() || connectPort <= 0 || connectPort > 65535)
        return false;
    // The name is looked up before the connect starts, so that a host that does not exist fails
    // here, where its name can be shown, and not later as an anonymous connect failure. A dotted
    // address needs no lookup; the answer is cached for the connect below.
    const QHostInfo found = QHostInfo::fromName(QString::fromStdString(connectHost));
    if (found.error() != QHostInfo::NoError || found.addresses().isEmpty())
        return false;
    m_socket->connectToHost(QString::fromStdString(connectHost), static_cast<quint16>(connectPort));
    return true;
}

void CServerSocket::OnConnect(int error)
{
    NotificationScope scope(*this);
    if (error) {
        m_endHandler.OnConnectionEnded(kConnectFailed);
        return;
    }
    m_connected = true;
    m_reader = WireReader(InflateTrigger::UseCompressionHeader);
    m_received = m_readOffset = 0;
    m_proxyAnswer.clear();
    // The tunnel was chosen when the connect started; a proxy setting changed meanwhile must not
    // leave a proxy without its CONNECT or send one to the server itself.
    if (!m_proxyHost.empty() && m_proxyPort != 0) {
        const bool wasEmpty = m_sendQueue.IsEmpty();
        m_sendQueue.AppendString("CONNECT " + m_proxyHost + ":" + std::to_string(m_proxyPort)
                                 + " HTTP/1.1\r\n\r\n");
        if (wasEmpty)
            PumpSendBuffer();
    }
}

void CServerSocket::OnReceive(int error)
{
    NotificationScope scope(*this);
    if (error) {
        m_endHandler.OnConnectionEnded(kReadFailed);
        return;
    }
    // A receive loop further up the stack (its handler runs a modal loop) drains what arrives.
    if (m_inReceiveLoop || Stopped())
        return;
    ProcessReceiveBuffer();
}

void CServerSocket::ProcessReceiveBuffer()
{
    m_inReceiveLoop = true;
    // Qt announces new bytes once and not again while a handler runs a modal loop, so every
    // byte that is available is read here, including what arrived during a dispatch. An empty
    // read only means that nothing is waiting; a close comes as its own notification.
    while (!Stopped() && ReadSocket() && ParseReceived()) {
    }
    m_received = m_readOffset = 0;
    m_inReceiveLoop = false;
}

bool CServerSocket::ReadSocket()
{
    m_receiveBuffer.resize(kPieceSize);
    const qint64 count = m_socket->read(m_receiveBuffer.data(), kPieceSize);
    if (count <= 0)
        return false;
    m_received = static_cast<size_t>(count);
    m_readOffset = 0;
    return ReadProxyReply();
}

bool CServerSocket::ReadProxyReply()
{
    if (m_proxyDone || m_proxyHost.empty())
        return true;
    // The proxy's answer may come in several pieces; it is judged once its head is complete.
    m_proxyAnswer.append(m_receiveBuffer.data(), m_received);
    m_received = 0;
    const size_t prefix = std::min<size_t>(m_proxyAnswer.size(), 4);
    if (m_proxyAnswer.compare(0, prefix, "HTTP", prefix) != 0) {
        // Not an HTTP answer: these are the server's first bytes, and every later read is too.
        m_receiveBuffer.assign(m_proxyAnswer.begin(), m_proxyAnswer.end());
        m_received = m_receiveBuffer.size();
        m_proxyAnswer.clear();
        m_proxyDone = true;
        return true;
    }
    const size_t end = m_proxyAnswer.find("\r\n\r\n");
    if (end == std::string::npos) {
        if (m_proxyAnswer.size() <= kMaxProxyAnswer)
            return true;
        m_endHandler.OnConnectionEnded(kProxyFailed);
        return false;
    }
    // "HTTP/1.1 200 ...": the status is at positions 9 to 11 of the status line.
    const std::string status = end >= 12 ? m_proxyAnswer.substr(9, 3) : std::string();
    if (status == "200") {
        m_receiveBuffer.assign(m_proxyAnswer.begin() + end + 4, m_proxyAnswer.end());
        m_received = m_receiveBuffer.size();
        m_proxyAnswer.clear();
        m_proxyDone = true;
        return true;
    }
    const std::string text = m_proxyAnswer.substr(end + 4);
    const std::string reason = kProxyAnswered + (text.empty() ? std::string(kProxyFailed) : text);
    m_endHandler.OnConnectionEnded(reason.c_str());
    return false;
}

bool CServerSocket::ParseReceived()
{
    while (m_readOffset < m_received && !Stopped()) {
        const WireReader::Step step =
            m_reader.Parse(m_receiveBuffer.data() + m_readOffset, m_received - m_readOffset);
        m_readOffset += step.consumed;
        const WireMessage &current = m_reader.Current();
        if (step.headDone && current.code == wire::File)
            m_owner.LogMessage("正在接收文件: " + ProjectPath(current));
        if (step.bodyProgress)
            m_owner.SetProgress(static_cast<double>(current.bodyPos) / current.bodyLength);
        if (step.status == WireReader::Status::Failed) {
            m_endHandler.OnConnectionEnded(kReceiveFailed);
            return false;
        }
        if (step.status == WireReader::Status::Complete)
            DeliverReply(m_reader.TakeMessage());
    }
    m_received = m_readOffset = 0;
    return !Stopped();
}

void CServerSocket::DeliverReply(std::unique_ptr<WireMessage> reply)
{
    const std::string *responseTo = reply->GetHeader(wire::hdr::ResponseTo);
    const std::optional<int32_t> id = responseTo ? wire::ParseAtoi(*responseTo) : std::nullopt;
    const WireMessage *request = id ? m_pending.Find(*id) : nullptr;
    const bool final = request && IsFinalReply(request->code, reply->code);
    m_owner.DispatchReply(*reply, request, final);
    if (final)
        m_pending.Remove(*id);
}

bool CServerSocket::SendWireMessage(std::unique_ptr<WireMessage> request, bool registerRequest)
{
    NotificationScope scope(*this);
    if (wire::FindUnwritableHeader(*request)) {
        m_owner.LogMessage("请求 " + std::to_string(request->code) + " 含有无效的请求头，未发送");
        return false;
    }
    if (request->code != wire::Login)
        m_owner.SetLastCommandCode(request->code);
    const ServerSocketOptions options = m_options();
    wire::AddEndOfLineMarker(*request, options.endOfLine);
    wire::AddCompressionMarker(*request, options.CompressesBodies());
    std::unique_ptr<WireMessage> unregistered;
    WireMessage *message = request.get();
    if (registerRequest)
        message = &m_pending.Add(std::move(request));
    else
        unregistered = std::move(request);

    const std::string head = wire::WriteHead(*message).value();
    const bool wasEmpty = m_sendQueue.IsEmpty();
    m_sendQueue.AppendString(head);
    if (message->body && message->bodyLength > 0) {
        CChunkBuffer body;
        body.Append(message->body.get(), static_cast<size_t>(message->bodyLength));
        m_sendQueue.AppendBuffer(body);
        m_progress.Add(static_cast<int64_t>(head.size()) + message->bodyLength, ProjectPath(*message),
                       message->code);
        message->FreeBody();
    }
    if (wasEmpty)
        PumpSendBuffer();
    return true;
}

void CServerSocket::PumpSendBuffer()
{
    while (!m_sendQueue.IsEmpty() && !Stopped()) {
        if (m_socket->bytesToWrite() >= kSendWindow)
            return; // would block: the next written notification pumps again
        const std::string_view front = m_sendQueue.PeekFront();
        const qint64 sent =
            m_socket->write(front.data(), static_cast<qint64>(std::min(front.size(), kPieceSize)));
        if (sent < 0) {
            m_endHandler.OnConnectionEnded(kSendFailed);
            return;
        }
        m_progress.Advance(sent);
        m_sendQueue.ConsumeFront(static_cast<size_t>(sent));
    }
}

void CServerSocket::OnSend(int error)
{
    NotificationScope scope(*this);
    if (error) {
        m_endHandler.OnConnectionEnded(kSendNotificationFailed);
        return;
    }
    PumpSendBuffer();
}

void CServerSocket::OnClose(int error)
{
    NotificationScope scope(*this);
    m_closed = true;
    // A proxy that began its answer and closed before the blank line that ends it did not open
    // the tunnel: that is the proxy's failure, not the server's close.
    const bool proxyAnswerCut = !m_proxyDone && !m_proxyHost.empty() && !m_proxyAnswer.empty();
    m_proxyDone = false;
    if (proxyAnswerCut)
        m_endHandler.OnConnectionEnded(kProxyFailed);
    else
        m_endHandler.OnConnectionEnded(error || !m_closedByClient ? kServerClosed : nullptr);
}

void CServerSocket::OnSocketError(QAbstractSocket::SocketError error)
{
    if (!m_connected) {
        OnConnect(NotificationError(error));
        return;
    }
    // A closing peer is reported by the close notification that follows.
    if (error == QAbstractSocket::RemoteHostClosedError)
        return;
    // Qt does not say which direction failed; unsent bytes make the send the likely one.
    if (m_socket->bytesToWrite() > 0)
        OnSend(NotificationError(error));
    else
        OnReceive(NotificationError(error));
}

void CServerSocket::Close()
{
    m_closedByClient = true;
    m_closed = true;
    // Our own close is no notification: Qt would report it synchronously as a disconnect.
    const QSignalBlocker blocker(m_socket);
    m_socket->abort();
}

void CServerSocket::Destroy()
{
    Close();
    if (m_notificationDepth > 0)
        m_destroyPending = true;
    else
        delete this;
}
