// Requests on files: listing, adding, getting, checking out and in, history and information.
#include <zlib.h>

#include "checkin_merge.h"
#include "header_flag.h"
#include "reply_error.h"
#include "reply_text.h"
#include "request_handler.h"
#include "server_time.h"

namespace tvnserver {

namespace {

std::string OptionalHeader(const Message& request, const char* name) {
    const std::string* value = request.Get(name);
    return value ? *value : std::string();
}

}  // namespace

void RequestHandler::GetFileList(Call& call) {
    Project project = RequireProject(call);
    const Message& request = call.request;
    const bool checkoutProject = request.Has("Send-Checkout-Project");
    // The console client reads fixed five-line records and sends no check-out-project
    // header: giving it the pin line in the third place is what keeps its layout.
    const bool pinLines = request.Has("Send-Pin-Status") || !checkoutProject;
    const bool checksums = request.Has("Send-Checksum");
    const bool shareInfo = request.Has("Send Share Info");
    std::string body;
    for (const FileLink& link : m_files.InProject(project.id, false)) {
        int number = ShownVersion(link);
        std::optional<Version> version = m_files.GetVersion(link.itemId, number, checksums);
        std::vector<Checkout> checkouts = m_checkouts.ForItem(link.itemId);
        body += WithoutLineEnds(link.name) + "\r\n";
        body += std::to_string(number) + "\r\n";
        if (pinLines) body += std::to_string(link.pin > 0 ? link.pin : -1) + "\r\n";
        body += FormatDate(version ? version->date : 0) + "\r\n";
        body += (checkouts.empty() ? "" : WithoutLineEnds(checkouts.front().user)) + "\r\n";
        if (checkoutProject)
            body += (checkouts.empty() ? "" : m_projects.PathOf(checkouts.front().projectId)) +
                    "\r\n";
        if (checksums) {
            std::string bytes = version ? Delivered(call, link, version->content) : std::string();
            uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()),
                              static_cast<uInt>(bytes.size()));
            body += std::to_string(static_cast<unsigned long>(crc & 0xffffffffUL)) + "\r\n";
        }
        if (shareInfo) body += std::to_string(m_files.ShareCount(link.itemId)) + "\r\n";
    }
    Message reply = NewReply(call, wire::FileList);
    reply.Add("Project", m_projects.PathOf(project.id));
    if (pinLines) reply.Add("Pin-Status", "yes");
    if (checksums) reply.Add("Send-Checksum", "yes");
    if (!project.deployFolder.empty()) reply.Add("Deploy-Directory", project.deployFolder);
    reply.SetBody(std::move(body));
    call.replies.push_back(std::move(reply));
}

void RequestHandler::AddFile(Call& call) {
    Project project = RequireProject(call);
    std::string name = Header(call, "File");
    RequireStorableName(name);
    RequireFreeName(project.id, name);
    const std::string& bytes = call.request.body;
    const bool binary = LooksBinary(bytes);
    const int64_t now = NowSeconds();
    Version first;
    first.content = binary ? bytes : ToStoredLineEnds(bytes, call.lineEnd);
    first.date = now;
    first.user = m_session.user.name;
    first.comment = OptionalHeader(call.request, "Log");
    first.modTime = ParseDateTime(OptionalHeader(call.request, "Mod Time")).value_or(now);
    first.action = "Added";
    int64_t linkId = m_files.Add(project.id, name, binary, first);
    FileLink link = *m_files.Get(linkId);
    Record(project, name, true, "Added", first.comment, 1);
    if (FlagOn(call.request.Get("Keep-Checked-Out"))) CheckOut(call, project, link);

    Message reply = NewReply(call, wire::FileAdded);
    reply.Add("Project", m_projects.PathOf(project.id));
    reply.Add("File", name);
    reply.Add("Date", FormatDate(now));
    reply.Add("Version", "1");
    AddCheckoutHeaders(reply, link.itemId);
    call.replies.push_back(std::move(reply));
}

void RequestHandler::GetFile(Call& call) {
    Project project = RequireProject(call);
    FileLink link = RequireFile(call, project);
    int number = SelectVersion(call, link, OptionalHeader(call.request, "Label"));
    call.replies.push_back(FileReply(call, project, link, number));
}

void RequestHandler::CheckOut(const Call& call, const Project& project, const FileLink& link) {
    if (link.pin > 0) throw ReplyError{wire::FilePinned};
    if (!m_config.multiCheckout) {
        const bool mine = m_checkouts.ForItemAndUser(link.itemId, m_session.user.name).has_value();
        if (m_checkouts.ForItem(link.itemId).size() > (mine ? 1u : 0u))
            throw ReplyError{wire::FileOrProjectAlreadyLocked};
    }
    Checkout checkout;
    checkout.itemId = link.itemId;
    checkout.user = m_session.user.name;
    checkout.projectId = project.id;
    checkout.baseVersion = m_files.Latest(link.itemId);
    checkout.date = NowSeconds();
    checkout.comment = OptionalHeader(call.request, "Log");
    m_checkouts.Put(checkout);
}

void RequestHandler::CheckOutFile(Call& call) {
    Project project = RequireProject(call);
    FileLink link = RequireFile(call, project);
    CheckOut(call, project, link);
    call.replies.push_back(LockedReply(call, project, link));
}

Message RequestHandler::LockedReply(const Call& call, const Project& project,
                                    const FileLink& link) {
    int latest = m_files.Latest(link.itemId);
    Message reply = NewReply(call, wire::FileLocked);
    reply.Add("Project", m_projects.PathOf(project.id));
    reply.Add("File", link.name);
    reply.Add("Version", std::to_string(latest));
    reply.Add("Date", VersionDate(link, latest));
    reply.Add("Locked-By", m_session.user.name);
    reply.Add("Locked-Project", m_projects.PathOf(project.id));
    return reply;
}

void RequestHandler::UndoCheckOut(Call& call) {
    Project project = RequireProject(call);
    FileLink link = RequireFile(call, project);
    std::optional<Checkout> mine = m_checkouts.ForItemAndUser(link.itemId, m_session.user.name);
    if (!mine) throw ReplyError{wire::FileOrProjectNotLocked};
    m_checkouts.Remove(mine->id);
    Message reply = NewReply(call, wire::FileUnlocked);
    reply.Add("Project", m_projects.PathOf(project.id));
    reply.Add("File", link.name);
    AddCheckoutHeaders(reply, link.itemId);
    call.replies.push_back(std::move(reply));
}

void RequestHandler::GetFileHistory(Call& call) {
    Project project = RequireProject(call);
    FileLink link = RequireFile(call, project);
    std::string body;
    for (const Version& version : m_files.History(link.itemId)) {
        body += FormatHistoryRow({std::to_string(version.number), version.user,
                                  FormatDate(version.date), version.comment, version.label,
                                  version.labelComment, version.action},
                                 m_session.extendedBuild);
    }
    Message reply = NewReply(call, wire::FileHistory);
    reply.Add("Project", m_projects.PathOf(project.id));
    reply.Add("File", link.name);
    reply.SetBody(std::move(body));
    call.replies.push_back(std::move(reply));
}

std::optional<std::string> RequestHandler::MergeWithLatest(const FileLink& link,
                                                           const Checkout& checkout,
                                                           const std::string& uploaded) {
    // Binary items have no lines to merge by.
    if (link.binary) return std::nullopt;
    std::optional<Version> base = m_files.GetVersion(link.itemId, checkout.baseVersion);
    std::optional<Version> latest = m_files.GetVersion(link.itemId, m_files.Latest(link.itemId));
    if (!base || !latest) throw ReplyError{wire::InvalidVersion};
    return MergeCheckIn(base->content, uploaded, latest->content);
}

void RequestHandler::CheckInFile(Call& call) {
    Project project = RequireProject(call);
    FileLink link = RequireFile(call, project);
    std::optional<Checkout> mine = m_checkouts.ForItemAndUser(link.itemId, m_session.user.name);
    if (!mine) throw ReplyError{wire::FileOrProjectNotLocked};
    if (link.pin > 0) throw ReplyError{wire::FilePinned};
    const std::string& bytes = call.request.body;
    std::string content = link.binary ? bytes : ToStoredLineEnds(bytes, call.lineEnd);
    bool merged = false;
    const int latest = m_files.Latest(link.itemId);
    if (m_config.multiCheckout && mine->baseVersion < latest && !mine->conflictReported) {
        // Someone else checked in since this check-out began: both sets of changes go onto
        // the latest version, and the client gets the merged file back.
        std::optional<std::string> result = MergeWithLatest(link, *mine, content);
        if (!result) {
            // The 419 is an answer, not a failure: the mark that it was given is committed,
            // because the clients warn that the next check-in of the file replaces the latest
            // version as it stands.
            m_checkouts.MarkConflictReported(mine->id);
            Message refused = NewReply(call, wire::CheckinMergeFailed);
            refused.Add("Project", m_projects.PathOf(project.id));
            refused.Add("File", link.name);
            refused.Add("Version", std::to_string(latest));
            call.replies.push_back(std::move(refused));
            return;
        }
        content = std::move(*result);
        merged = true;
    }
    const int64_t now = NowSeconds();
    Version version;
    version.content = std::move(content);
    version.date = now;
    version.user = m_session.user.name;
    version.comment = OptionalHeader(call.request, "Log");
    version.modTime = ParseDateTime(OptionalHeader(call.request, "Mod Time")).value_or(now);
    version.action = "Checked in";
    int number = m_files.AddVersion(link.itemId, version);
    Record(project, link.name, true, "Checked in", version.comment, number);
    if (FlagOn(call.request.Get("Keep-Checked-Out"))) {
        Checkout kept = *mine;
        kept.baseVersion = number;
        m_checkouts.Put(kept);
    } else {
        m_checkouts.Remove(mine->id);
    }
    Message reply = NewReply(call, wire::CheckinComplete);
    reply.Add("Project", m_projects.PathOf(project.id));
    reply.Add("File", link.name);
    reply.Add("Version", std::to_string(number));
    reply.Add("Date", FormatDate(now));
    AddCheckoutHeaders(reply, link.itemId);
    // Only a merged check-in sends the file back: the client rewrites its working file
    // whenever the reply has a body length.
    if (merged) reply.SetBody(Delivered(call, link, version.content));
    call.replies.push_back(std::move(reply));
}

void RequestHandler::GetProject(Call& call) {
    Project top = RequireProject(call);
    const std::string label = OptionalHeader(call.request, "Label");
    std::vector<Project> projects =
        FlagOn(call.request.Get("Recursive")) ? m_projects.Subtree(top) : std::vector{top};
    bool labelFound = label.empty();
    for (const Project& project : projects) {
        for (const FileLink& link : m_files.InProject(project.id, false)) {
            int number = ShownVersion(link);
            if (!label.empty()) {
                std::optional<int> labelled = VersionForLabel(link, label);
                if (!labelled) continue;
                labelFound = true;
                number = *labelled;
            }
            call.replies.push_back(FileReply(call, project, link, number));
        }
    }
    if (!labelFound) throw ReplyError{wire::InvalidLabel};
    call.replies.push_back(NewReply(call, wire::Success));
}

void RequestHandler::GetFileInfo(Call& call) {
    Project project = RequireProject(call);
    FileLink link = RequireFile(call, project);
    int number = ShownVersion(link);
    Message reply = NewReply(call, wire::FileInfo);
    reply.Add("Project", m_projects.PathOf(project.id));
    reply.Add("File", link.name);
    reply.Add("Version", std::to_string(number));
    reply.Add("Date", VersionDate(link, number));
    AddCheckoutHeaders(reply, link.itemId);
    call.replies.push_back(std::move(reply));
}

void RequestHandler::CheckOutProject(Call& call) {
    Project top = RequireProject(call);
    std::vector<Project> projects =
        FlagOn(call.request.Get("Recursive")) ? m_projects.Subtree(top) : std::vector{top};
    for (const Project& project : projects) {
        for (const FileLink& link : m_files.InProject(project.id, false)) {
            try {
                CheckOut(call, project, link);
            } catch (const ReplyError&) {
                // Pinned or held by someone else: left out, the others still go.
                continue;
            }
            call.replies.push_back(FileReply(call, project, link, m_files.Latest(link.itemId)));
            call.replies.push_back(LockedReply(call, project, link));
        }
    }
    call.replies.push_back(NewReply(call, wire::Success));
}

void RequestHandler::PinFile(Call& call, bool pin) {
    Project project = RequireProject(call);
    FileLink link = RequireFile(call, project);
    int number = m_files.Latest(link.itemId);
    if (pin) {
        if (!call.request.Get("Version")) throw ReplyError{wire::MissingHeader};
        number = SelectVersion(call, link, {});
    }
    m_files.SetPin(link.id, pin ? number : -1);
    Record(project, link.name, true, pin ? "Pinned" : "Unpinned", {}, number);
    Message reply = NewReply(call, wire::Success);
    reply.Add("Version", std::to_string(number));
    reply.Add("Date", VersionDate(link, number));
    call.replies.push_back(std::move(reply));
}

}  // namespace tvnserver
