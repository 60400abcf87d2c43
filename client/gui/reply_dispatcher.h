#pragma once

#include <string>

class MainFrameCore;
class WireMessage;

// The one place where the client reacts to the server: every complete reply arrives here with
// the request it answers. Routes by reply code, for 300 by the request's code, and for data
// replies by the request's own "Client-Cookie" (never the server's echo, so a lying echo cannot
// turn one operation's reply into another's). Handles the greeting and login, keep-alive, the
// password change and every error reply, and ends the operation's levels as replies complete.
class ReplyDispatcher
{
public:
    explicit ReplyDispatcher(MainFrameCore &frame);

    void DispatchReply(WireMessage &reply, const WireMessage *request, bool final);

    // The cookie that decides a reply's route: the request's, or the reply's when there is no
    // request (only greetings arrive without one).
    static std::string RouteCookie(const WireMessage &reply, const WireMessage *request);

private:
    void OnChallenge(const WireMessage &reply);
    void OnSecureChallenge();
    void OnSuccess(const WireMessage &reply, const WireMessage &request, bool final);
    void OnLoginSuccess(const WireMessage &reply, bool final);
    void OnPasswordChanged(const WireMessage &request, bool final);
    void OnOperationFailed(const WireMessage &reply, const WireMessage &request);
    bool OnErrorReply(const WireMessage &reply, const WireMessage &request);
    void OnNotBuiltYet(const WireMessage &reply, bool final);
    // Refused greeting or login: the session is dropped without a second message.
    void AbandonSession();

    MainFrameCore &m_frame;
};
