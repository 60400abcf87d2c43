#include "checkin_replies.h"

#include "checkin_entry_updates.h"
#include "checkin_followups.h"

#include "client_app.h"
#include "file_requests.h"
#include "frame_view.h"
#include "local_files.h"
#include "local_time.h"
#include "main_frame_core.h"
#include "no_case.h"
#include "platform/atomic_file.h"
#include "platform/file_attributes.h"
#include "platform/prompts.h"
#include "platform/safe_join.h"
#include "project_tree_edits.h"
#include "request_body.h"
#include "tree_paths.h"
#include "upload_request.h"
#include "wire_codes.h"
#include "wire_cookies.h"
#include "wire_header_names.h"
#include "wire_message.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string ProjectOf(const WireMessage &reply)
{
    return tvn::NormalizeProjectPath(HeaderOrEmpty(reply, wire::hdr::Project));
}

}  // namespace

std::string CheckinReplies::LocalPath(const std::string &project, const std::string &file) const
{
    const std::string folder = tvn::GetWorkingFolderOfPath(m_frame.Tree(), project);
    if (folder.empty())
        return std::string();
    const auto path = platform::SafeJoin(folder, file);
    return path ? *path : std::string();
}

void CheckinReplies::OnFileLocked(const WireMessage &reply, bool final)
{
    const std::string project = ProjectOf(reply);
    const std::string &file = HeaderOrEmpty(reply, wire::hdr::File);
    const std::string &cookie = HeaderOrEmpty(reply, wire::hdr::ClientCookie);
    const std::string local = LocalPath(project, file);
    if (!local.empty())
        tvn::MakeFileWritable(local);
    tvn::FileEntry *entry = m_frame.FindEntry(project, file);
    if (entry) {
        ApplyFileLocked(*entry, reply, m_frame.Session().userName, project);
        m_frame.ShowFileEntry(project, *entry);
    }
    if (final)
        m_frame.EndOperation(true, false);
    m_frame.LogMessage("锁定文件: " + project + "/" + file);
    const bool lockOnly = cookie == wire::cookie::FetchFilesDontOverwrite || cookie == wire::cookie::EditFilesDontOverwrite;
    if (!lockOnly && entry && entry->localVersion != entry->serverVersion &&
        !m_frame.App().settings.dontReplaceLocalCopy) {
        auto request = file_requests::GetFileRequest(m_frame.App(), project, file, entry->pinStatus);
        if (cookie == wire::cookie::EditFiles)
            request->AddHeader(wire::hdr::ClientCookie, wire::cookie::EditFiles);
        m_frame.BeginOperation(true);
        if (!m_frame.SendRequest(std::move(request)))
            m_frame.EndOperation(false, false);
        m_frame.LogMessage(project + "/" + file + "过期，获取最近版本");
        return;
    }
    if ((cookie == wire::cookie::EditFiles || cookie == wire::cookie::EditFilesDontOverwrite) && !local.empty())
        m_frame.Checkout().OpenEditedFile(local);
}

void CheckinReplies::OnFileUnlocked(const WireMessage &reply, bool final)
{
    const std::string project = ProjectOf(reply);
    const std::string &file = HeaderOrEmpty(reply, wire::hdr::File);
    const std::string &cookie = HeaderOrEmpty(reply, wire::hdr::ClientCookie);
    const std::string local = LocalPath(project, file);
    tvn::FileEntry *entry = m_frame.FindEntry(project, file);
    if (entry) {
        entry->checkedOutBy = HeaderOrEmpty(reply, "Locked-By");
        entry->checkedOutProject = HeaderOrEmpty(reply, "Locked-Project");
        const bool stillHere = tvn::GetCheckoutState(entry, m_frame.Session().userName, project) == 2;
        if (!cookie.empty() && cookie != wire::cookie::UndoCheckoutLeave && !stillHere &&
            m_frame.App().settings.makeFilesReadOnly && !local.empty())
            tvn::MakeFileReadOnly(local);
    }
    // The deletion the user chose waits for the server's confirmation: a refused undo keeps the
    // working copy.
    if (cookie == wire::cookie::UndoCheckoutDelete && !local.empty()) {
        tvn::MakeFileWritable(local);
        if (unlink(local.c_str()) != 0 && errno != ENOENT)
            m_frame.LogMessage("无法删除文件: " + file);
        if (entry) {
            entry->localVersion = -1;
            entry->localTime.reset();
        }
    }
    if (entry)
        m_frame.ShowFileEntry(project, *entry);
    if (final)
        m_frame.EndOperation(true, false);
    m_frame.LogMessage("解锁文件: " + project + "/" + file);
}

void CheckinReplies::OnFileAdded(const WireMessage &reply, bool final)
{
    const std::string project = ProjectOf(reply);
    const std::string &file = HeaderOrEmpty(reply, wire::hdr::File);
    const std::string local = LocalPath(project, file);
    tvn::ProjectNode *node = tvn::FindProjectNode(m_frame.Tree(), project);
    if (!local.empty() && reply.bodyLength > 0) {
        const std::string folder = local.substr(0, local.find_last_of('/'));
        if (tvn::CreateFolderPath(folder))
            platform::ReplaceFileAtomically(local, reply.Body());
    }
    const tvn::TimeValue localTime = local.empty() ? tvn::TimeValue() : tvn::GetFileModTime(local);
    tvn::FileEntry *entry = nullptr;
    if (node) {
        bool added = false;
        // An entry of this name (a refresh that came first) is updated, never doubled.
        entry = node->FindOrAddFile(file, &added);
        ApplyFileAdded(*entry, reply, local, localTime, m_frame.Session().userName, project,
                       m_frame.App().settings.makeFilesReadOnly);
        m_frame.ShowFileEntry(project, *entry);
    }
    m_frame.LogMessage("新增文件: " + project + "/" + file);
    if (final)
        m_frame.EndOperation(true, false);
    if (HeaderOrEmpty(reply, wire::hdr::ClientCookie) != wire::cookie::CheckoutFiles)
        return;
    if (!localTime && !m_frame.App().settings.dontReplaceLocalCopy) {
        auto get = file_requests::GetFileRequest(m_frame.App(), project, file, 0);
        m_frame.BeginOperation(true);
        if (!m_frame.SendRequest(std::move(get)))
            m_frame.EndOperation(false, false);
    }
    auto checkout = std::make_unique<WireMessage>();
    checkout->code = wire::CheckOutFile;
    checkout->AddHeader(wire::hdr::Project, project);
    checkout->AddHeader(wire::hdr::File, file);
    m_frame.BeginOperation(true);
    if (!m_frame.SendRequest(std::move(checkout)))
        m_frame.EndOperation(false, false);
}

void CheckinReplies::OnCheckinComplete(const WireMessage &reply, bool final)
{
    const std::string project = ProjectOf(reply);
    const std::string &file = HeaderOrEmpty(reply, wire::hdr::File);
    const std::string local = LocalPath(project, file);
    const ClientSettings &settings = m_frame.App().settings;
    const bool removeLocal = HeaderOrEmpty(reply, wire::hdr::ClientCookie) == wire::cookie::RemoveLocalCopy;
    if (!local.empty() && reply.GetHeader(wire::hdr::ContentLength)) {
        // The server merged the check-in with newer versions: its result is the working file now.
        tvn::MakeFileWritable(local);
        platform::ReplaceFileAtomically(local, reply.Body());
    }
    const std::string *date = reply.GetHeader("Date");
    if (!local.empty() && tvn::GetFileModTime(local)) {
        const bool checkInTime = tvn::EqualsNoCase(settings.setTimeLocalFiles, file_requests::kTimeCheckIn) && date;
        if (checkInTime) {
            const tvn::TimeValue when = tvn::ParseDateText(*date);
            if (!when || !platform::SetLastWriteTime(local, *when))
                ui::CurrentPrompts().Message(local + " - 无法设置时间戳");
        }
        if (removeLocal) {
            tvn::MakeFileWritable(local);
            if (unlink(local.c_str()) != 0)
                ui::CurrentPrompts().Message(local + " - unable to remove local copy");
        }
    }
    const std::string version = HeaderOrEmpty(reply, "Version");
    if (m_frame.Checkin().batch)
        m_frame.Checkin().batch->checkedIn.emplace_back(project + "/" + file, version);
    if (tvn::FileEntry *entry = m_frame.FindEntry(project, file)) {
        ApplyCheckinComplete(*entry, reply, local, m_frame.Session().userName, project,
                             settings.makeFilesReadOnly);
        m_frame.ShowFileEntry(project, *entry);
    }
    m_frame.LogMessage("签入完成: " + project + "/" + file);
    if (final)
        m_frame.EndOperation(true, false);
    if (m_frame.BusyLevel() == 0 && m_frame.Checkin().batch)
        SendBugResolution();
}

void CheckinReplies::SendBugResolution()
{
    const CheckInBatch batch = std::move(*m_frame.Checkin().batch);
    m_frame.Checkin().batch.reset();
    auto request = BuildBugResolutionRequest(batch.comment, batch.resolve, batch.bugIds, batch.checkedIn);
    m_frame.BeginOperation(false);
    if (!m_frame.SendRequest(std::move(request)))
        m_frame.EndOperation(false, false);
}

void CheckinReplies::OnCheckinMergeFailed(const WireMessage &reply, const WireMessage &request)
{
    const std::string project = ProjectOf(reply);
    const std::string &file = HeaderOrEmpty(reply, wire::hdr::File);
    const std::string path = project + "/" + file;
    tvn::FileEntry *entry = m_frame.FindEntry(project, file);
    const int32_t localVersion = entry ? entry->localVersion : -1;
    const int32_t version = HeaderNumberOr(reply, "Version", -1);
    if (entry)
        entry->serverVersion = version;
    const std::string local = LocalPath(project, file);
    // Only once per file and check-in: a server that keeps answering 419 must not get an endless
    // stream of uploads.
    if (entry && version == localVersion && !local.empty() && m_resent.insert(tvn::FoldedAscii(path)).second) {
        m_frame.EndOperation(true, false);
        std::string bytes, error;
        if (!ReadUploadBytes(local, bytes, &error)) {
            m_frame.LogMessage(error);
            return;
        }
        const wire::BodyEncoding encoding = m_frame.App().SocketOptions().CompressesBodies()
                                                ? wire::BodyEncoding::Compressed
                                                : wire::BodyEncoding::Plain;
        auto resend = BuildCheckinResend(request, file, bytes, encoding);
        if (!resend) {
            m_frame.LogMessage(kFileTooLargePrefix + local);
            return;
        }
        m_frame.BeginOperation(true);
        if (!m_frame.SendRequest(std::move(resend)))
            m_frame.EndOperation(false, false);
        return;
    }
    m_frame.LogMessage("签入失败: " + path);
    ui::CurrentPrompts().Message("签入失败: " + path +
                                     ".\n\n服务器无法执行自动合并。要合并冲突，请到 工具->合并->显示合并。\n\n"
                                     "警告: 在这个文件上的下一次签入操作将覆盖服务器上的最近版本，即使冲突没有被解决。",
                                 ui::MbOk | ui::MbIconError);
    m_frame.EndOperation(false, false);
}
