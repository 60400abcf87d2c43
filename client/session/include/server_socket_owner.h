#pragma once

#include <cstdint>
#include <string>

class WireMessage;

// What the server socket needs of the object that owns it (the main frame). Kept to these calls so
// that the socket can be built and tested before, and without, the main window. The end of the
// connection goes to connection control instead (ConnectionEndHandler).
class ServerSocketOwner
{
public:
    virtual ~ServerSocketOwner() = default;

    // One complete reply, with the pending request it answers (or null) and whether it is the
    // last reply to that request. The reply is deleted when this returns: copy what is kept.
    virtual void DispatchReply(WireMessage &reply, const WireMessage *request, bool final) = 0;
    // One line of the message log.
    virtual void LogMessage(const std::string &text) = 0;
    // The progress bar: a fraction from 0 to 1, or -1 to hide it.
    virtual void SetProgress(double fraction) = 0;
    // The code of the last request sent other than the login.
    virtual void SetLastCommandCode(int32_t code) = 0;
};
