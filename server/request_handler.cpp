#include "request_handler.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>

#include "platform/safe_join.h"
#include "reply_error.h"
#include "server_path.h"
#include "server_time.h"

namespace tvnserver {

namespace {

// Codes after which the clients give up the session: the connection is closed behind them.
bool ClosesConnection(int code) {
    switch (code) {
        case wire::AuthorizationFailed:
        case wire::InvalidProtocolVersion:
        case wire::UnathorizedUser:
        case wire::BadDatabaseIniFile:
        case wire::MissingAutomationComponent:
        case wire::MissingCryptographyComponent:
        case wire::FailedDatabaseOpen: return true;
        default: return false;
    }
}

bool IsWrite(int code) {
    switch (code) {
        case wire::CreateProject:
        case wire::AddFile:
        case wire::CheckOutFile:
        case wire::AddLabel:
        case wire::CheckInFile:
        case wire::Delete:
        case wire::Rename:
        case wire::CheckOutProject:
        case wire::ShareFile:
        case wire::PinFile:
        case wire::UnpinFile:
        case wire::WebDeploy:
        case wire::BranchFile:
        case wire::ShareProject:
        case wire::RecoverDeleted:
        case wire::PurgeDeleted:
        case wire::MoveProject:
        case wire::MoveFile:
        case wire::ResolveBugs: return true;
        default: return false;
    }
}

// Headers that the clients route by or read back: copied verbatim into every reply.
const char* const kEchoed[] = {"Client-Cookie", "Modified File", "Auto Merge Baseline File",
                               "GUI Merge Baseline File", "GUI Merge Latest File"};

std::string Compress(const std::string& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (compress(reinterpret_cast<Bytef*>(out.data()), &size,
                 reinterpret_cast<const Bytef*>(bytes.data()),
                 static_cast<uLong>(bytes.size())) != Z_OK)
        throw ReplyError{wire::OperationFailed};
    out.resize(size);
    return out;
}

}  // namespace

RequestHandler::RequestHandler(Store& store, ServerConfig& config, Session& session)
    : m_store(store),
      m_config(config),
      m_session(session),
      m_accounts(store.Db()),
      m_projects(store.Db()),
      m_files(store.Db()),
      m_checkouts(store.Db()),
      m_history(store.Db()) {}

Message RequestHandler::Challenge() {
    std::lock_guard<std::mutex> lock(m_store.Lock());
    Message challenge;
    const ChallengeVersion version = m_config.controls.challenge;
    challenge.code = version == ChallengeVersion::Secure ? wire::SecureChallenge : wire::Challenge;
    if (version != ChallengeVersion::Missing)
        challenge.Add("Protocol-Version", version == ChallengeVersion::Old ? "1.0" : "2.0");
    std::string aliases, names;
    bool anyAlias = false;
    for (const Database& database : m_accounts.Databases()) {
        if (!names.empty()) aliases += ",";
        aliases += database.alias;
        anyAlias = anyAlias || !database.alias.empty();
        names += database.name + "\r\n";
    }
    if (anyAlias) challenge.Add("Database Aliases", aliases);
    challenge.SetBody(names + "\r\n");
    return challenge;
}

RequestHandler::Outcome RequestHandler::Handle(const Message& request) {
    Outcome outcome;
    if (request.code == wire::Disconnect) {
        outcome.close = true;
        return outcome;
    }
    std::lock_guard<std::mutex> lock(m_store.Lock());
    if (const ScriptedAnswer* answer = TakeScriptedAnswer(request))
        return ScriptedOutcome(request, *answer);
    m_projects.ForgetCached();
    Call call{request, {}};
    if (request.Has("Unix-EOL-Marker")) call.lineEnd = LineEnd::Unix;
    else if (request.Has("Mac-EOL-Marker")) call.lineEnd = LineEnd::Mac;

    if (std::optional<ForcedReply> forced = TakeForcedReply(request)) {
        Message reply = NewReply(call, forced->replyCode);
        for (const char* name : {"Project", "File"})
            if (const std::string* value = request.Get(name)) reply.Add(name, *value);
        call.replies.push_back(std::move(reply));
    } else if (!m_session.loggedIn && request.code != wire::Login) {
        call.replies.push_back(NewReply(call, wire::UnrecognizedMessage));
    } else {
        try {
            SqlTransaction transaction(m_store.Db());
            Dispatch(call);
            transaction.Commit();
        } catch (const ReplyError& error) {
            // An error is the last reply of its request; nothing of the rolled-back work goes
            // out before it.
            call.replies.clear();
            Message reply = NewReply(call, error.code);
            for (const auto& header : error.headers) reply.Add(header.first, header.second);
            if (!error.body.empty()) reply.SetBody(error.body);
            call.replies.push_back(std::move(reply));
        } catch (const SqlError& error) {
            std::fprintf(stderr, "tvnserver: request %d failed: %s\n", request.code, error.what());
            call.replies.clear();
            call.replies.push_back(NewReply(call, wire::OperationFailed));
        }
    }
    for (Message& reply : call.replies) {
        Finish(request, reply);
        if (ClosesConnection(reply.code)) outcome.close = true;
    }
    outcome.replies = std::move(call.replies);
    return outcome;
}

Message RequestHandler::Refusal(const Message& request, const std::string& reason) {
    Call call{request, {}};
    Message reply = NewReply(call, wire::OperationFailed);
    reply.SetBody(reason);
    Finish(request, reply);
    return reply;
}

std::optional<ForcedReply> RequestHandler::TakeForcedReply(const Message& request) {
    for (ForcedReply& forced : m_config.controls.forcedReplies) {
        if (forced.requestCode != request.code || forced.remaining == 0) continue;
        if (!forced.path.empty()) {
            const std::string* project = request.Get("Project");
            const std::string* file = request.Get("File");
            if (!project) continue;
            std::optional<std::vector<std::string>> wanted = SplitServerPath(forced.path);
            std::optional<std::vector<std::string>> got = SplitServerPath(*project);
            if (!wanted || !got) continue;
            if (file && !file->empty()) got->push_back(*file);
            if (JoinServerPath(*wanted) != JoinServerPath(*got)) continue;
        }
        if (forced.remaining > 0) --forced.remaining;
        return forced;
    }
    return std::nullopt;
}

RequestHandler::Outcome RequestHandler::ScriptedOutcome(const Message& request,
                                                        const ScriptedAnswer& answer) {
    std::vector<std::pair<std::string, std::string>> defaults;
    if (const std::string* id = request.Get("Message-ID")) defaults.emplace_back("Response-To", *id);
    for (const char* name : kEchoed)
        if (const std::string* value = request.Get(name)) defaults.emplace_back(name, *value);
    Outcome outcome;
    for (const ScriptedReply& scripted : answer.replies) {
        Message reply;
        reply.verbatim = ScriptedBytes(scripted, defaults);
        outcome.replies.push_back(std::move(reply));
    }
    outcome.close = answer.close;
    return outcome;
}

const ScriptedAnswer* RequestHandler::TakeScriptedAnswer(const Message& request) {
    for (ReplyScript& script : m_config.controls.replyScripts) {
        if (script.requestCode != request.code || script.next >= script.answers.size()) continue;
        const ScriptedAnswer& answer = script.answers[script.next];
        if (!answer.always) ++script.next;
        return &answer;
    }
    return nullptr;
}

void RequestHandler::Dispatch(Call& call) {
    if (IsWrite(call.request.code)) RequireWrite();
    switch (call.request.code) {
        case wire::Login: Login(call); break;
        case wire::GetProjectTree: GetProjectTree(call); break;
        case wire::GetFileList: GetFileList(call); break;
        case wire::CreateProject: CreateProject(call); break;
        case wire::AddFile: AddFile(call); break;
        case wire::GetFile: GetFile(call); break;
        case wire::CheckOutFile: CheckOutFile(call); break;
        case wire::UndoCheckOut: UndoCheckOut(call); break;
        case wire::GetFileHistory: GetFileHistory(call); break;
        case wire::AddLabel: AddLabel(call); break;
        case wire::CheckInFile: CheckInFile(call); break;
        case wire::GetProject: GetProject(call); break;
        case wire::GetFileInfo: GetFileInfo(call); break;
        case wire::Delete: Delete(call); break;
        case wire::Rename: Rename(call); break;
        case wire::CheckOutProject: CheckOutProject(call); break;
        case wire::ShareFile: ShareFile(call); break;
        case wire::GetProjectHistory: GetProjectHistory(call); break;
        case wire::PinFile: PinFile(call, true); break;
        case wire::UnpinFile: PinFile(call, false); break;
        case wire::WebDeploy: WebDeploy(call); break;
        case wire::BranchFile: BranchFile(call); break;
        case wire::StatusSearch: StatusSearch(call); break;
        case wire::KeepAlive: KeepAlive(call); break;
        case wire::ChangePassword: ChangePassword(call); break;
        case wire::ShareProject: ShareProject(call); break;
        case wire::Interactive: Interactive(call); break;
        case wire::RecoverDeleted: RecoverOrPurge(call, false); break;
        case wire::PurgeDeleted: RecoverOrPurge(call, true); break;
        case wire::MoveProject: MoveProject(call); break;
        case wire::MoveFile: MoveFile(call); break;
        case wire::GetMyOpenBugs: GetMyOpenBugs(call); break;
        case wire::ResolveBugs: ResolveBugs(call); break;
        default: throw ReplyError{wire::UnrecognizedMessage};
    }
}

void RequestHandler::Finish(const Message& request, Message& reply) {
    for (const char* name : kEchoed)
        if (const std::string* value = request.Get(name)) reply.Add(name, *value);
    if (request.Has("Use-Compression") && !reply.body.empty() && reply.code != wire::Challenge) {
        reply.Add("Use-Compression", "yes");
        reply.Add("Original-Size", std::to_string(reply.body.size()));
        reply.body = Compress(reply.body);
    }
}

Message RequestHandler::NewReply(const Call& call, int code) {
    Message reply;
    reply.code = code;
    if (const std::string* id = call.request.Get("Message-ID")) reply.Add("Response-To", *id);
    return reply;
}

void RequestHandler::RequireWrite() {
    if (m_session.loggedIn && !m_session.user.canWrite) throw ReplyError{wire::PermissionDenied};
}

std::string RequestHandler::Header(const Call& call, const char* name) {
    const std::string* value = call.request.Get(name);
    if (!value) throw ReplyError{wire::MissingHeader};
    return *value;
}

Project RequestHandler::RequireProject(const Call& call, const char* header) {
    std::optional<std::vector<std::string>> components = SplitServerPath(Header(call, header));
    if (!components) throw ReplyError{wire::NoSuchFileOrProject};
    std::optional<Project> project = m_projects.Find(m_session.database.id, *components);
    if (!project) throw ReplyError{wire::NoSuchFileOrProject};
    return *project;
}

FileLink RequestHandler::RequireFile(const Call& call, const Project& project) {
    std::optional<FileLink> link = m_files.Find(project.id, Header(call, "File"), false);
    if (!link) throw ReplyError{wire::NoSuchFileOrProject};
    return *link;
}

void RequestHandler::RequireFreeName(int64_t projectId, const std::string& name) {
    if (m_files.Find(projectId, name, false) || m_projects.Child(projectId, name, false))
        throw ReplyError{wire::FileOrProjectAlreadyExists};
}

void RequestHandler::RequireStorableName(const std::string& name) {
    if (!platform::IsSafeComponent(name)) throw ReplyError{wire::OperationFailed};
    if (name.size() > kMaxNameBytes)
        throw ReplyError{wire::OperationFailed, {},
                         "Names longer than " + std::to_string(kMaxNameBytes) +
                             " bytes are refused: " + name.substr(0, 64) + "..."};
}

void RequestHandler::RequireDepth(int depth) {
    const int limit = m_config.limits.maxProjectDepth;
    if (depth > limit)
        throw ReplyError{wire::OperationFailed, {},
                         "The project tree would be deeper than " + std::to_string(limit) +
                             " levels"};
}

int RequestHandler::ShownVersion(const FileLink& link) {
    return link.pin > 0 ? link.pin : m_files.Latest(link.itemId);
}

std::optional<int> RequestHandler::VersionForLabel(const FileLink& link,
                                                   const std::string& label) {
    if (std::optional<int> labelled = m_files.VersionWithLabel(link.itemId, label))
        return labelled;
    if (std::optional<ProjectLabel> projectLabel = m_projects.NearestLabel(link.projectId, label))
        return m_files.VersionAt(link.itemId, projectLabel->seq);
    return std::nullopt;
}

int RequestHandler::SelectVersion(const Call& call, const FileLink& link,
                                  const std::string& label) {
    if (const std::string* text = call.request.GetLast("Version")) {
        char* end = nullptr;
        long number = std::strtol(text->c_str(), &end, 10);
        if (text->empty() || *end != '\0' || number <= 0 || number > m_files.Latest(link.itemId))
            throw ReplyError{wire::InvalidVersion};
        return static_cast<int>(number);
    }
    if (!label.empty()) {
        std::optional<int> labelled = VersionForLabel(link, label);
        if (!labelled) throw ReplyError{wire::InvalidLabel};
        return *labelled;
    }
    return ShownVersion(link);
}

std::string RequestHandler::Delivered(const Call& call, const FileLink& link,
                                      const std::string& stored) {
    return link.binary ? stored : ToClientLineEnds(stored, call.lineEnd);
}

std::string RequestHandler::VersionDate(const FileLink& link, int number) {
    std::optional<Version> version = m_files.GetVersion(link.itemId, number, false);
    if (!version) throw ReplyError{wire::InvalidVersion};
    return FormatDate(version->date);
}

void RequestHandler::AddCheckoutHeaders(Message& reply, int64_t itemId) {
    std::vector<Checkout> checkouts = m_checkouts.ForItem(itemId);
    if (checkouts.empty()) return;
    reply.Add("Locked-By", checkouts.front().user);
    reply.Add("Locked-Project", m_projects.PathOf(checkouts.front().projectId));
}

Message RequestHandler::FileReply(const Call& call, const Project& project, const FileLink& link,
                                  int number) {
    std::optional<Version> version = m_files.GetVersion(link.itemId, number);
    if (!version) throw ReplyError{wire::InvalidVersion};
    Message reply = NewReply(call, wire::File);
    reply.Add("Project", m_projects.PathOf(project.id));
    reply.Add("File", link.name);
    reply.Add("Version", std::to_string(number));
    reply.Add("Date", FormatDate(version->date));
    AddCheckoutHeaders(reply, link.itemId);
    if (call.request.Has("Mod Time")) reply.Add("Mod Time", FormatDate(version->modTime));
    reply.SetBody(Delivered(call, link, version->content));
    return reply;
}

void RequestHandler::Record(const Project& project, const std::string& itemName, bool isFile,
                            const std::string& action, const std::string& comment, int version,
                            const std::string& label, const std::string& labelComment) {
    m_history.Record(HistoryEvent{project.id, itemName, isFile, action, m_session.user.name,
                                  NowSeconds(), comment, version, label, labelComment});
}

}  // namespace tvnserver
