#pragma once

#include <memory>
#include <string>

#include "connection_end_handler.h"
#include "server_entry.h"
#include "server_socket.h"

class CClientApp;
class ServerSocketOwner;

// What the connect dialog shows and gives back.
struct ConnectChoice
{
    const ConnectionMap *connections = nullptr;  // the remembered servers
    std::string host;                            // in: the last server; out: the chosen address
    std::string port;                            // out: the chosen port text
    bool autoConnect = false;                    // in and out: the auto-connect switch
};

// What connection control needs of the main frame: its views, its operation bracket, its
// state-file time, its restarted mark and the connect dialog.
class SessionHost
{
public:
    virtual ~SessionHost() = default;
    // Deletes every project tree item and every file list row.
    virtual void ClearViews() = 0;
    // Deletes the temporary files and folders recorded so far.
    virtual void DeleteTemporaryFiles() = 0;
    virtual bool BeginOperation(bool reload) = 0;
    virtual int EndOperation(bool save, bool reset) = 0;
    // Forgets the recorded time of the state file, so the next operation reads it again.
    virtual void ForgetStateFileTime() = 0;
    // Marks that the connection was restarted by the stop-operation command.
    virtual void SetRestarted() = 0;
    // Runs the connect dialog; false when the user cancelled.
    virtual bool RunConnectDialog(ConnectChoice &choice) = 0;
    // The connection ended on the socket's side and the session is already closed (the reason,
    // null for none, has been shown). Told once per end; the frame only updates what it shows and
    // must not call back into connection control from here.
    virtual void OnDisconnected(const char *reason) = 0;
};

// Opens and closes the connection to the server: directly or through the HTTP proxy,
// disconnect with a reason, reconnect after the stop-operation command, connect at start.
// Runs without widgets: refusals go to the prompt seam, progress to the message log of the
// socket owner. The end of a connection comes from the socket straight here.
class SessionControl : private ConnectionEndHandler
{
public:
    SessionControl(CClientApp &app, ServerSocketOwner &socketOwner, SessionHost &host);
    ~SessionControl() override;

    void Connect(const std::string &host, int port, bool clearViews);
    // With a reason the session identity is forgotten and the reason shown; null keeps it.
    void Disconnect(const char *reason);
    // The "停止当前操作" command: drop the connection and make it again to the same server with
    // the same database and user, keeping the views.
    void OnStopOperation();
    // The "连接到服务器" command.
    void OnConnectToServer();
    void ShowConnectDialog(bool explicitRequest);
    // The end of start-up: the last server when "Auto Connect" is on and its entry is complete,
    // otherwise the connect dialog.
    void AutoConnect();

    CServerSocket *Socket() { return m_socket.get(); }

    // The session identity; the login (on the server's Challenge) reads it and fills it.
    std::string currentHost;
    int currentPort = -1;
    std::string database;
    std::string userName;
    std::string password;
    bool loggedIn = false;

private:
    // The socket's end of the connection: closes the session, then tells the frame.
    void OnConnectionEnded(const char *reason) override;

    CClientApp &m_app;
    ServerSocketOwner &m_socketOwner;
    SessionHost &m_host;
    std::unique_ptr<CServerSocket, CServerSocket::Deleter> m_socket;
};
