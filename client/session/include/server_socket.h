#pragma once

#include "chunk_buffer.h"
#include "pending_request_table.h"
#include "send_progress_queue.h"
#include "server_socket_options.h"
#include "wire_reader.h"

#include <QAbstractSocket>
#include <QObject>

#include <memory>
#include <string>
#include <vector>

class QTcpSocket;
class ConnectionEndHandler;
class ServerSocketOwner;

// The graphical client's one connection to the server: optionally tunnelled through an HTTP
// proxy (spoken here; Qt's own proxy support is switched off), queues outgoing bytes, cuts the
// incoming stream into replies, pairs each with its request and hands it to the owner.
//
// Everything runs on the user-interface thread. The owner's and the end handler's calls may run
// modal loops and may close or even destroy the socket from inside a notification, so the socket
// never deletes itself while one of its notifications is on the stack (see Destroy).
class CServerSocket : public QObject
{
    Q_OBJECT

public:
    // `options` is asked for the current options whenever the socket needs them.
    CServerSocket(ServerSocketOwner &owner, ConnectionEndHandler &endHandler,
                  ServerSocketOptionsSource options);
    ~CServerSocket() override;

    // Deletes a socket through Destroy, for owners that hold it in a unique_ptr.
    struct Deleter {
        void operator()(CServerSocket *socket) const { socket->Destroy(); }
    };

    // Records the real server that the proxy is asked for; an empty host and 0 mean none.
    void SetProxyTarget(std::string host, int port);
    // Starts the asynchronous connect: to the proxy when the options ask for one (the proxy
    // target becomes the server, and the tunnel is asked for once connected), otherwise to the
    // server itself.
    // False when the connect cannot even start (no host, a host name that does not resolve, port
    // outside 1 to 65535).
    bool Connect(const std::string &host, int port);

    // Adds the end-of-line and compression headers of the current options and (when registering)
    // "Message-ID", and queues the request. A request with a header that cannot be written is
    // logged and dropped: false.
    bool SendWireMessage(std::unique_ptr<WireMessage> request, bool registerRequest = true);

    // Closes the connection; the object stays alive.
    void Close();
    // Connected (or connecting) and not closed by either side: requests can still be sent.
    bool IsOpen() const { return !m_closed && !m_destroyPending; }
    // Closes and deletes the socket, deferred while a notification is running.
    void Destroy();

    // Notifications (nonzero error: the notification reports a failure).
    virtual void OnReceive(int error);
    virtual void OnSend(int error);
    virtual void OnConnect(int error);
    virtual void OnClose(int error);

    const PendingRequestTable &Pending() const { return m_pending; }
    size_t QueuedSendBytes() const { return m_sendQueue.Size(); }

private:
    // Bytes the platform socket may hold unsent before the queue waits for it: what stands in for
    // the would-block state of a non-blocking send.
    static constexpr qint64 kSendWindow = 64 * 1024;
    static constexpr size_t kPieceSize = 2048;
    // The longest proxy answer head accepted.
    static constexpr size_t kMaxProxyAnswer = 16 * 1024;

    class NotificationScope;

    void ProcessReceiveBuffer();
    bool ReadSocket();
    bool ReadProxyReply();
    bool ParseReceived();
    void DeliverReply(std::unique_ptr<WireMessage> reply);
    void PumpSendBuffer();
    bool Stopped() const { return m_closed || m_destroyPending; }
    void OnSocketError(QAbstractSocket::SocketError error);

    ServerSocketOwner &m_owner;
    ConnectionEndHandler &m_endHandler;
    ServerSocketOptionsSource m_options;
    QTcpSocket *m_socket;
    PendingRequestTable m_pending;
    SendProgressQueue m_progress;
    CChunkBuffer m_sendQueue;
    WireReader m_reader{InflateTrigger::UseCompressionHeader};

    std::vector<char> m_receiveBuffer;
    size_t m_received = 0;
    size_t m_readOffset = 0;
    bool m_inReceiveLoop = false;

    std::string m_proxyHost;
    int m_proxyPort = 0;
    bool m_proxyDone = false;
    std::string m_proxyAnswer;

    bool m_connected = false;
    bool m_closed = false;
    bool m_closedByClient = false;
    int m_notificationDepth = 0;
    bool m_destroyPending = false;
};
