// Answers one request of a connection with its reply sequence. The connection feeds requests
// strictly in arrival order and writes the replies it gets back, so each connection sees its
// replies in order and never interleaved.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "account_store.h"
#include "checkout_store.h"
#include "file_store.h"
#include "history_store.h"
#include "line_ends.h"
#include "message.h"
#include "project_store.h"
#include "server_config.h"
#include "session.h"
#include "store.h"
#include "wire_codes.h"

namespace tvnserver {

class RequestHandler {
public:
    RequestHandler(Store& store, ServerConfig& config, Session& session);

    // The server's first message on a new connection.
    Message Challenge();

    struct Outcome {
        std::vector<Message> replies;
        bool close = false;  // close the connection after the replies
    };
    Outcome Handle(const Message& request);
    // The answer to a request that is refused before it is handled: 400 with the reason.
    Message Refusal(const Message& request, const std::string& reason);

private:
    // One request in progress: its replies and the helpers every request code uses.
    struct Call {
        const Message& request;
        std::vector<Message> replies;
        LineEnd lineEnd = LineEnd::Windows;
    };

    void Dispatch(Call& call);
    std::optional<ForcedReply> TakeForcedReply(const Message& request);
    // The next scripted answer for this request code, if a test script gives one.
    const ScriptedAnswer* TakeScriptedAnswer(const Message& request);
    Outcome ScriptedOutcome(const Message& request, const ScriptedAnswer& answer);
    void Finish(const Message& request, Message& reply);

    // Session requests.
    void Login(Call& call);
    void KeepAlive(Call& call);
    void ChangePassword(Call& call);

    // Project requests.
    void GetProjectTree(Call& call);
    void CreateProject(Call& call);
    void AddLabel(Call& call);
    void Delete(Call& call);
    void Rename(Call& call);
    void GetProjectHistory(Call& call);
    void ShareProject(Call& call);
    void MoveProject(Call& call);
    void RecoverOrPurge(Call& call, bool purge);
    void Interactive(Call& call);
    void WebDeploy(Call& call);
    void StatusSearch(Call& call);

    // File requests.
    void GetFileList(Call& call);
    void AddFile(Call& call);
    void GetFile(Call& call);
    void CheckOutFile(Call& call);
    void UndoCheckOut(Call& call);
    void GetFileHistory(Call& call);
    void CheckInFile(Call& call);
    void GetProject(Call& call);
    void GetFileInfo(Call& call);
    void CheckOutProject(Call& call);
    void ShareFile(Call& call);
    void PinFile(Call& call, bool pin);
    void BranchFile(Call& call);
    void MoveFile(Call& call);

    // Bug tracking.
    void GetMyOpenBugs(Call& call);
    void ResolveBugs(Call& call);

    // Sharing, branching and deploying.
    int Branch(const Project& project, const FileLink& link, const std::string& comment);
    FileLink ShareInto(const Project& target, const FileLink& link, bool branch);
    // Where a project's files deploy to: the nearest configured folder and the project names
    // below it. Every name is checked here, before anything is made or copied.
    struct DeployPlace {
        std::string root;                  // made with its parents
        std::vector<std::string> folders;  // root, then each sub-folder made below it
    };
    DeployPlace DeployPlaceOf(const Project& project);
    void RequireBugTracking();

    // Shared helpers.
    Message NewReply(const Call& call, int code);
    void RequireWrite();
    std::string Header(const Call& call, const char* name);
    Project RequireProject(const Call& call, const char* header = "Project");
    FileLink RequireFile(const Call& call, const Project& project);
    // Files and sub-projects share one name space: a live one of either kind takes the name.
    void RequireFreeName(int64_t projectId, const std::string& name);
    // A name for a new file or project: refused with 400 when it is unsafe or too long.
    void RequireStorableName(const std::string& name);
    // Refuses (400) a change that would put a project `depth` levels below the root beyond
    // the configured limit.
    void RequireDepth(int depth);
    // The version a get delivers: "Version" (the last one) or "Label" or the pin or latest.
    int SelectVersion(const Call& call, const FileLink& link, const std::string& label);
    std::optional<int> VersionForLabel(const FileLink& link, const std::string& label);
    // Stored bytes as this request receives them.
    std::string Delivered(const Call& call, const FileLink& link, const std::string& stored);
    int ShownVersion(const FileLink& link);
    void AddCheckoutHeaders(Message& reply, int64_t itemId);
    Message FileReply(const Call& call, const Project& project, const FileLink& link, int number);
    Message LockedReply(const Call& call, const Project& project, const FileLink& link);
    std::string VersionDate(const FileLink& link, int number);
    void CheckOut(const Call& call, const Project& project, const FileLink& link);
    // The upload merged with what was checked in since the check-out began; nullopt when
    // the changes conflict or the item is binary.
    std::optional<std::string> MergeWithLatest(const FileLink& link, const Checkout& checkout,
                                               const std::string& uploaded);
    void Record(const Project& project, const std::string& itemName, bool isFile,
                const std::string& action, const std::string& comment, int version = 0,
                const std::string& label = {}, const std::string& labelComment = {});

    Store& m_store;
    ServerConfig& m_config;
    Session& m_session;
    AccountStore m_accounts;
    ProjectStore m_projects;
    FileStore m_files;
    CheckoutStore m_checkouts;
    HistoryStore m_history;
};

}  // namespace tvnserver
