#pragma once

// Who the server socket tells that its connection has ended: connection control, which closes
// the session and then informs the frame. The socket stays alive until its holder destroys it.
class ConnectionEndHandler
{
public:
    virtual ~ConnectionEndHandler() = default;
    // The reason (null for none: the client closed the connection itself) is shown to the user.
    virtual void OnConnectionEnded(const char *reason) = 0;
};
