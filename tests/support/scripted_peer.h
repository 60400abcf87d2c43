#pragma once

#include <QTcpServer>

class QTcpSocket;

namespace tvntest {

// An upper bound for the network in Qt tests, never a measured time.
inline constexpr int kNetworkWaitMs = 20000;

// A peer on 127.0.0.1 that the test scripts by hand.
class ScriptedPeer
{
public:
    ScriptedPeer();
    int Port() const { return server.serverPort(); }
    // The next accepted connection (null when none came within kNetworkWaitMs).
    QTcpSocket *Accept();
    // A port on which nothing listens.
    static int ClosedPort();

    QTcpServer server;
};

}  // namespace tvntest
