#include "scripted_peer.h"

#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

namespace tvntest {

ScriptedPeer::ScriptedPeer()
{
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
}

QTcpSocket *ScriptedPeer::Accept()
{
    if (!server.hasPendingConnections() &&
        !QTest::qWaitFor([this] { return server.hasPendingConnections(); }, kNetworkWaitMs))
        return nullptr;
    return server.nextPendingConnection();
}

int ScriptedPeer::ClosedPort()
{
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const int port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace tvntest
