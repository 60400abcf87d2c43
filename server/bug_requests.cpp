// The bug-tracking requests: the user's open items (after a bug-tracking login of its own) and
// resolving items after a check-in.
#include <cstdlib>

#include "bug_store.h"
#include "header_flag.h"
#include "reply_error.h"
#include "reply_text.h"
#include "request_handler.h"

namespace tvnserver {

namespace {

// "Bug-IDs": integers separated by "," or ";", with blanks and empty pieces allowed.
std::vector<int64_t> ParseBugIds(const std::string& text) {
    std::vector<int64_t> ids;
    std::string piece;
    auto take = [&] {
        size_t first = piece.find_first_not_of(" \t");
        size_t last = piece.find_last_not_of(" \t");
        std::string digits = first == std::string::npos ? "" : piece.substr(first, last - first + 1);
        piece.clear();
        if (digits.empty()) return;
        if (digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string::npos)
            throw ReplyError{wire::OperationFailed, {}, "bad bug id: " + digits};
        ids.push_back(std::strtoll(digits.c_str(), nullptr, 10));
    };
    for (char c : text) {
        if (c == ',' || c == ';') take();
        else piece += c;
    }
    take();
    return ids;
}

std::vector<std::string> SplitLines(const std::string& body) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find("\r\n", start);
        if (end == std::string::npos) end = body.size();
        lines.push_back(body.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace

void RequestHandler::RequireBugTracking() {
    if (!m_session.database.bugTracking || !m_config.controls.bugTracking)
        throw ReplyError{wire::BugTrackingNotConfigured};
}

void RequestHandler::GetMyOpenBugs(Call& call) {
    RequireBugTracking();
    if (!m_session.bugTrackingLoggedIn) {
        const std::string* user = call.request.Get("Bug-Tracking-Username");
        const std::string* password = call.request.Get("Bug-Tracking-Password");
        if (!user || !password ||
            !m_accounts.CheckBugAccount(m_session.database.id, *user, *password))
            throw ReplyError{wire::BugTrackingLoginRequired};
        m_session.bugTrackingLoggedIn = true;
        m_session.bugTrackingUser = *user;
    }
    std::string body;
    for (const Bug& bug : BugStore(m_store.Db()).OpenFor(m_session.database.id,
                                                         m_session.bugTrackingUser)) {
        body += std::to_string(bug.id) + "\r\n";
        for (const std::string& field : bug.fields) body += WithoutLineEnds(field) + "\r\n";
    }
    Message reply = NewReply(call, wire::BugList);
    reply.SetBody(std::move(body));
    call.replies.push_back(std::move(reply));
}

void RequestHandler::ResolveBugs(Call& call) {
    RequireBugTracking();
    BugStore bugs(m_store.Db());
    std::vector<int64_t> ids = ParseBugIds(Header(call, "Bug-IDs"));
    for (int64_t id : ids)
        if (!bugs.Get(m_session.database.id, id))
            throw ReplyError{wire::OperationFailed, {}, "unknown bug " + std::to_string(id)};
    const std::string* countText = call.request.Get("Num-Files");
    const long count = countText ? std::strtol(countText->c_str(), nullptr, 10) : 0;
    std::vector<std::string> lines = SplitLines(call.request.body);
    if (count < 0 || static_cast<size_t>(count) * 2 > lines.size())
        throw ReplyError{wire::OperationFailed};
    const std::string* log = call.request.Get("Log");
    const bool resolve = FlagOn(call.request.Get("Resolve-Bugs"));
    for (int64_t id : ids) {
        if (log && !log->empty()) bugs.AddComment(id, *log);
        for (long i = 0; i < count; ++i)
            bugs.LinkFile(id, lines[2 * i], std::atoi(lines[2 * i + 1].c_str()));
        if (resolve) bugs.Resolve(id);
    }
    call.replies.push_back(NewReply(call, wire::Success));
}

}  // namespace tvnserver
