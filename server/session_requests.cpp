// Login, keep-alive and password change.
#include "password_hash.h"
#include "reply_error.h"
#include "request_handler.h"

namespace tvnserver {

void RequestHandler::Login(Call& call) {
    const std::string* version = call.request.Get("Protocol-Version");
    if (!version || *version != "2.0") throw ReplyError{wire::InvalidProtocolVersion};
    const std::string* databaseName = call.request.Get("Database");
    std::optional<Database> database =
        databaseName ? m_accounts.FindDatabase(*databaseName) : std::nullopt;
    if (!database) throw ReplyError{wire::FailedDatabaseOpen};
    const std::string* name = call.request.Get("Username");
    const std::string* password = call.request.Get("Password");
    std::optional<User> user = name ? m_accounts.FindUser(*name) : std::nullopt;
    if (!user || !password || !VerifyPassword(user->passwordHash, *password))
        throw ReplyError{wire::AuthorizationFailed};
    if (!m_accounts.MayUse(user->id, database->id)) throw ReplyError{wire::UnathorizedUser};

    m_session.loggedIn = true;
    m_session.user = *user;
    m_session.database = *database;
    m_session.bugTrackingLoggedIn = false;
    m_session.extendedBuild = m_config.controls.extendedBuild;

    Message reply = NewReply(call, wire::Success);
    if (m_config.controls.extendedBuild) reply.Add("Extended-Build", "yes");
    if (m_config.controls.pinStatus) reply.Add("Support-Pin-Status", "yes");
    if (m_config.controls.bugTracking && database->bugTracking)
        reply.Add("Support-Bug-Tracking", "yes");
    call.replies.push_back(std::move(reply));
}

void RequestHandler::KeepAlive(Call& call) {
    call.replies.push_back(NewReply(call, wire::Success));
}

void RequestHandler::ChangePassword(Call& call) {
    std::string password = Header(call, "Password");
    if (password.empty()) throw ReplyError{wire::OperationFailed};
    m_accounts.SetPassword(m_session.user.id, password);
    call.replies.push_back(NewReply(call, wire::Success));
}

}  // namespace tvnserver
