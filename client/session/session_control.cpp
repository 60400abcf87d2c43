#include "session_control.h"

#include "client_app.h"
#include "platform/prompts.h"
#include "server_socket_owner.h"

namespace {

const char kConnectFailedAtOnce[] = "无法连接到 %s:%i";

std::string HostAndPort(const std::string &host, int port)
{
    return host + ":" + std::to_string(port);
}

// The texts of the form "... %s:%i ..." with one host and port filled in.
std::string WithHostAndPort(const char *format, const std::string &host, int port)
{
    std::string text = format;
    const size_t at = text.find("%s:%i");
    return text.replace(at, 5, HostAndPort(host, port));
}

}  // namespace

SessionControl::SessionControl(CClientApp &app, ServerSocketOwner &socketOwner, SessionHost &host)
    : m_app(app), m_socketOwner(socketOwner), m_host(host)
{
}

SessionControl::~SessionControl() = default;

void SessionControl::Connect(const std::string &host, int port, bool clearViews)
{
    if (m_socket) {
        m_socket->Close();
        m_socket.reset();
        loggedIn = false;
    }
    if (clearViews)
        m_host.ClearViews();
    m_host.DeleteTemporaryFiles();

    // A new connection has had no Challenge yet, so nothing may be compressed until its own
    // Challenge says so; the previous server's answer does not carry over.
    m_app.serverAllowsCompression = 0;
    CClientApp &app = m_app;
    m_socket.reset(new CServerSocket(m_socketOwner, *this, [&app] { return app.SocketOptions(); }));
    // The socket itself aims at the proxy and asks it for the server when the options say so.
    if (m_app.SocketOptions().UsesProxy())
        m_socketOwner.LogMessage("正在连接到 " + HostAndPort(host, port) + " 通过 HTTP 代理 " +
                                 HostAndPort(m_app.settings.proxy, m_app.settings.proxyPort) + "...");
    else
        m_socketOwner.LogMessage("正在连接到 " + HostAndPort(host, port) + "...");
    m_host.BeginOperation(false);
    if (!m_socket->Connect(host, port)) {
        ui::CurrentPrompts().Message(WithHostAndPort(kConnectFailedAtOnce, host, port));
        m_host.EndOperation(false, false);
        m_socket.reset();
        return;
    }
    currentHost = host;
    currentPort = port;
    CServerEntry &entry = m_app.settings.connections[host];
    entry.SetHost(host);
    entry.SetPortNumber(port);
}

void SessionControl::Disconnect(const char *reason)
{
    if (m_socket)
        m_socket->Close();
    loggedIn = false;
    m_host.ForgetStateFileTime();
    if (reason) {
        currentHost.clear();
        database.clear();
        userName.clear();
        password.clear();
        currentPort = -1;
        ui::CurrentPrompts().Message(reason);
    }
    m_host.EndOperation(false, true);
}

void SessionControl::OnConnectionEnded(const char *reason)
{
    Disconnect(reason);
    m_host.OnDisconnected(reason);
}

void SessionControl::OnStopOperation()
{
    Disconnect(nullptr);
    Connect(currentHost, currentPort, false);
    m_host.SetRestarted();
}

void SessionControl::OnConnectToServer()
{
    ShowConnectDialog(true);
}

void SessionControl::ShowConnectDialog(bool explicitRequest)
{
    if (explicitRequest || !m_app.settings.autoConnect) {
        ConnectChoice choice;
        choice.connections = &m_app.settings.connections;
        choice.host = m_app.settings.lastServer;
        choice.autoConnect = m_app.settings.autoConnect;
        if (!m_host.RunConnectDialog(choice))
            return;
        m_app.settings.lastServer = choice.host;
        currentPort = CServerEntry::PortNumber(choice.port);
        m_app.settings.autoConnect = choice.autoConnect;
    }
    Connect(m_app.settings.lastServer, currentPort, true);
}

void SessionControl::AutoConnect()
{
    const auto found = m_app.settings.connections.find(m_app.settings.lastServer);
    const CServerEntry entry = found == m_app.settings.connections.end() ? CServerEntry() : found->second;
    if (m_app.settings.autoConnect && entry.IsComplete())
        Connect(entry.GetHost(), entry.GetPortNumber(), true);
    else
        ShowConnectDialog(true);
}
