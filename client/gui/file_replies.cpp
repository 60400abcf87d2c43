#include "file_replies.h"

#include <cstdio>

#include "auto_merge_files.h"
#include "client_app.h"
#include "decimal_text.h"
#include "file_requests.h"
#include "frame_view.h"
#include "local_files.h"
#include "local_time.h"
#include "main_frame_core.h"
#include "no_case.h"
#include "platform/atomic_file.h"
#include "platform/file_attributes.h"
#include "platform/private_temp_folder.h"
#include "platform/prompts.h"
#include "platform/safe_join.h"
#include "project_tree_edits.h"
#include "server_name.h"
#include "tree_paths.h"
#include "wire_codes.h"
#include "wire_cookies.h"
#include "wire_header_names.h"
#include "wire_message.h"

namespace {

namespace hdr = file_requests::hdr;

void StopBox(const std::string &text)
{
    ui::CurrentPrompts().Message(text, ui::MbOk | ui::MbIconError);
}

}  // namespace

void FileReplies::OnFileList(const WireMessage &reply, const WireMessage &request, bool final)
{
    if (m_frame.App().settings.updateFileList)
        m_frame.StartTimers();
    const bool changed = m_frame.TreeReplies().ApplyFileListReply(reply, request);
    if (CShareDlg *share = m_frame.Admin().ShareDialog())
        share->OnProjectListing(reply, request);
    const std::string &project = HeaderOrEmpty(request, wire::hdr::Project);
    m_frame.LogMessage("接收文件列表: " + project);

    // Routed by the request's own cookie: the server's echo cannot choose the worker.
    const std::string &cookie = HeaderOrEmpty(request, wire::hdr::ClientCookie);
    const tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(m_frame.Tree(), project);
    if (item && !cookie.empty()) {
        const std::string folder = tvn::GetWorkingFolder(item);
        if (cookie == wire::cookie::FetchFiles || cookie == wire::cookie::FetchFilesWritable ||
            cookie == wire::cookie::FetchFilesDontOverwrite || cookie == wire::cookie::CheckoutFiles) {
            GetCommands::ListOptions options;
            options.checkOut = cookie == wire::cookie::CheckoutFiles ||
                               cookie == wire::cookie::FetchFilesDontOverwrite;
            options.doNotOverwrite = cookie == wire::cookie::FetchFilesDontOverwrite;
            options.writable = cookie == wire::cookie::FetchFilesWritable;
            m_frame.Get().FetchFilesFromList(item->Node(), folder, project, options);
        } else if (const auto worker = m_listWorkers.find(cookie); worker != m_listWorkers.end()) {
            worker->second(item->Node(), folder, project);
        }
    }
    if (final)
        m_frame.EndOperation(changed, false);
    // A refresh-first search runs once the last of its lists is in.
    if (m_frame.BusyLevel() == 0 && cookie.find(wire::cookie::SearchFiles) != std::string::npos)
        m_frame.Search().OnSearchListsIn();
}

void FileReplies::OnFileInfo(const WireMessage &reply, const WireMessage &request, bool final)
{
    const std::string project = tvn::NormalizeProjectPath(HeaderOrEmpty(reply, wire::hdr::Project));
    if (tvn::IsProjectWithin(project, tvn::NormalizeProjectPath(HeaderOrEmpty(request, wire::hdr::Project))))
        m_frame.Get().FetchFileFromInfo(reply);
    else
        m_frame.LogMessage(tvn::RefusedNameMessage(project + "/" + HeaderOrEmpty(reply, wire::hdr::File)));
    if (final)
        m_frame.EndOperation(true, false);
}

void FileReplies::OnFile(const WireMessage &reply, const WireMessage &request, bool final)
{
    for (const FileReplyClaim &claim : m_claims)
        if (claim(reply, request, final))
            return;
    if (!pendingMerges.empty() && request.GetHeader(wire::cookie::AutoMergeBaselineFile)) {
        OnAutoMergeCopy(reply, request);
        if (final)
            m_frame.EndOperation(false, false);
    } else {
        OnOrdinaryFile(reply, request, final);
    }
    ReportStringTriples();
}

void FileReplies::OnAutoMergeCopy(const WireMessage &reply, const WireMessage &request)
{
    const std::string project = tvn::NormalizeProjectPath(HeaderOrEmpty(reply, wire::hdr::Project));
    const std::string &file = HeaderOrEmpty(reply, wire::hdr::File);
    auto found = pendingMerges.begin();
    while (found != pendingMerges.end() &&
           !(tvn::EqualsNoCase(found->fileName, file) && tvn::EqualsNoCase(found->projectPath, project)))
        ++found;
    // A copy no job waits for belongs to nobody: applying it to another job would merge the
    // wrong files.
    if (found == pendingMerges.end())
        return;
    MergeJob job = std::move(*found);
    pendingMerges.erase(found);
    std::string error;
    if (!platform::ReplaceFileAtomically(job.baselineCopyPath, reply.Body(), &error)) {
        StopBox("无法创建文件: " + job.baselineCopyPath);
        platform::RemovePrivateTempFolder(job.temporaryFolder);
        return;
    }
    job.baselineArrived = true;
    if (job.ReadyToMerge())
        RunAutomaticMerge(job, {request.GetHeader(hdr::IgnoreRemoteDates) != nullptr});
    platform::RemovePrivateTempFolder(job.temporaryFolder);
}

void FileReplies::RunAutomaticMerge(const MergeJob &job, const MergeOptions &options)
{
    std::string error;
    const int result = AutoMergeFiles(job.baselineCopyPath, job.workingFilePath, job.latestCopyPath,
                                      job.mergedCopyPath, &error);
    if (result != kAutoMergeNothingToMerge && result != kAutoMergeMerged) {
        m_frame.LogMessage("自动合并文件失败: " + job.workingFilePath);
        failedMerges.push_back({job.projectPath + "/" + job.fileName, tvn::status::kNeedsMerge, ""});
        return;
    }
    std::string merged;
    if (!tvn::ReadFileBytes(job.mergedCopyPath, merged)) {
        StopBox("无法打开文件: " + job.mergedCopyPath);
        return;
    }
    // The working copy holds the user's edits: it is replaced whole or not at all.
    if (!platform::ReplaceFileAtomically(job.workingFilePath, merged, &error)) {
        StopBox("无法打开文件: " + job.workingFilePath);
        return;
    }
    platform::SetReadOnly(job.workingFilePath, false);
    tvn::ProjectNode *node = tvn::FindProjectNode(m_frame.Tree(), job.projectPath);
    tvn::FileEntry *entry = node ? node->FindFile(job.fileName) : nullptr;
    if (!entry)
        return;
    int32_t version = 0;
    if (tvn::ParseDecimal(job.latestVersionText, version)) {
        entry->localVersion = version;
        entry->serverVersion = version;
    }
    if (!options.ignoreRemoteDates)
        entry->serverDate = tvn::ParseDateText(job.latestDateText);
    if (!job.checkedOutUser.empty())
        entry->checkedOutBy = job.checkedOutUser;
    if (!job.checkedOutLocation.empty())
        entry->checkedOutProject = job.checkedOutLocation;
    m_frame.ShowFileEntry(job.projectPath, *entry);
}

void FileReplies::OnOrdinaryFile(const WireMessage &reply, const WireMessage &request, bool final)
{
    const ClientSettings &settings = m_frame.App().settings;
    const std::string &cookie = HeaderOrEmpty(request, wire::hdr::ClientCookie);
    ReceivedFileWriter::Options options;
    options.writable = !settings.makeFilesReadOnly;
    if (cookie == wire::cookie::MakeWritable || cookie == wire::cookie::FetchFilesWritable)
        options.writable = true;
    else if (cookie == wire::cookie::MakeReadonly)
        options.writable = false;
    options.promptAllowed = !final || request.code == wire::ShareFile;
    m_frame.Writer().WriteReceivedFile(reply, request, options);
    if (request.code == wire::ShareFile || request.code == wire::ShareProject)
        OnSharedFile(reply, request);
    if (options.promptAllowed && !m_frame.answers.applyToAll)
        m_frame.answers.choice = settings.handleModifiedLocalFiles;
    // The copy an edit waited for has arrived: the check-out is done and the editor may open it.
    if (cookie == wire::cookie::EditFiles) {
        const std::string folder = m_frame.WorkingFolderOf(tvn::NormalizeProjectPath(HeaderOrEmpty(reply, wire::hdr::Project)));
        const std::optional<std::string> local =
            folder.empty() ? std::nullopt : platform::SafeJoin(folder, HeaderOrEmpty(reply, wire::hdr::File));
        if (local)
            m_frame.Checkout().OpenEditedFile(*local);
    }
    if (final)
        m_frame.EndOperation(true, false);
}

void FileReplies::OnSharedFile(const WireMessage &reply, const WireMessage &request)
{
    // A project's share names each file's new place in its reply; a file's share in its request.
    const WireMessage &named = request.code == wire::ShareProject ? reply : request;
    const std::string project = tvn::NormalizeProjectPath(HeaderOrEmpty(named, wire::hdr::Project));
    const std::string &file = HeaderOrEmpty(named, wire::hdr::File);
    const std::string target = tvn::NormalizeProjectPath(HeaderOrEmpty(request, "Share-Project"));
    // Only a server that counts links says so in its listings; a branch after the share leaves
    // the file on its own.
    if (m_frame.App().serverExtendedBuild && !request.GetHeader("Branch After Share")) {
        for (const std::string &holder : {project, target})
            if (tvn::FileEntry *entry = m_frame.FindEntry(holder, file))
                entry->shared = true;
    }
    m_frame.ShowProjectFiles(target);
    m_frame.LogMessage("File " + project + "/" + file + " shared to " + target);
}

void FileReplies::ReportStringTriples()
{
    if (m_frame.BusyLevel() != 0 || failedMerges.empty())
        return;
    std::vector<StringTriple> failed = std::move(failedMerges);
    failedMerges.clear();
    char text[512];
    if (failed.size() == 1) {
        std::snprintf(text, sizeof text, "%s 无法自动合并.", failed.front().first.c_str());
        ui::CurrentPrompts().Message(text, ui::MbOk | ui::MbIconWarning);
        return;
    }
    std::snprintf(text, sizeof text, "%i 个文件无法自动合并.  是否查看这些文件列表?",
                  static_cast<int>(failed.size()));
    if (ui::CurrentPrompts().Message(text, ui::MbYesNo | ui::MbIconQuestion) != ui::IdYes)
        return;
    if (m_showMergeList) {
        m_showMergeList(std::move(failed));
        return;
    }
    for (const StringTriple &merge : failed)
        m_frame.LogMessage(merge.first + " " + merge.second);
}
