#include "received_file_writer.h"

#include "received_file_decision.h"

#include <ctime>

#include "client_app.h"
#include "decimal_text.h"
#include "file_requests.h"
#include "frame_view.h"
#include "local_files.h"
#include "local_time.h"
#include "main_frame_core.h"
#include "modified_file_prompt.h"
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

constexpr char kShareProjectHeader[] = "Share-Project";

int32_t VersionOf(const WireMessage &reply)
{
    int32_t version = -1;
    tvn::ParseDecimal(HeaderOrEmpty(reply, hdr::Version), version);
    return version;
}

// The project a file reply may write into: the shared target for shares, else the request's.
std::string ExpectedProject(const WireMessage &request)
{
    const bool share = request.code == wire::ShareFile || request.code == wire::ShareProject;
    const std::string *shareTarget = request.GetHeader(kShareProjectHeader);
    return tvn::NormalizeProjectPath(share && shareTarget ? *shareTarget
                                                         : HeaderOrEmpty(request, wire::hdr::Project));
}

}  // namespace

struct ReceivedFileWriter::Target
{
    std::string project;
    std::string file;
    std::string folder;
    std::string localPath;
    tvn::ProjectNode *node = nullptr;
    tvn::FileEntry *entry = nullptr;
    bool untracked = false;
    bool requestedVersionOrLabel = false;
};

bool ReceivedFileWriter::FindTarget(const WireMessage &reply, const WireMessage &request, Target &target)
{
    target.project = tvn::NormalizeProjectPath(HeaderOrEmpty(reply, wire::hdr::Project));
    target.file = HeaderOrEmpty(reply, wire::hdr::File);
    const std::string *versionText = reply.GetHeader(hdr::Version);
    target.untracked = versionText == nullptr;
    target.requestedVersionOrLabel = request.GetHeader(hdr::Version) || request.GetHeader(hdr::Label);
    int32_t version = 0;
    // Every part of the path comes from the server: each must be a name, the version a number,
    // and the project the one asked for or below it.
    if (!tvn::IsValidServerName(target.file) ||
        (versionText && !tvn::ParseDecimal(*versionText, version)) ||
        !tvn::IsProjectWithin(target.project, ExpectedProject(request))) {
        m_frame.LogMessage(tvn::RefusedNameMessage(target.project + "/" + target.file));
        return false;
    }
    tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(m_frame.Tree(), target.project);
    if (!item && request.code == wire::GetProject && request.GetHeader(hdr::Label)) {
        target.folder = tvn::GetFolderOfUnknownProject(m_frame.Tree(), target.project);
        target.untracked = true;
    } else {
        if (!item && request.code == wire::ShareProject)
            item = tvn::EnsurePathItems(m_frame.Tree(), target.project);
        target.folder = tvn::GetWorkingFolder(item);
    }
    const auto localPath = platform::SafeJoin(target.folder, target.file);
    if (!tvn::IsUsableWorkingFolder(target.folder) || !localPath) {
        m_frame.LogMessage("没有设置工作目录: " + target.project + "/" + tvn::PrintableName(target.file));
        return false;
    }
    target.localPath = *localPath;
    if (!tvn::CreateFolderPath(target.folder)) {
        ui::CurrentPrompts().Message("无法创建动作目录");
        return false;
    }
    if (item) {
        target.node = &item->Node();
        target.entry = target.node->FindFile(target.file);
    } else {
        target.untracked = true;
    }
    return true;
}

void ReceivedFileWriter::WriteReceivedFile(const WireMessage &reply, const WireMessage &request,
                                           const Options &options)
{
    Target target;
    if (!FindTarget(reply, request, target))
        return;
    const ClientSettings &settings = m_frame.App().settings;
    const std::string &user = m_frame.Session().userName;
    OperationAnswers &answers = m_frame.answers;

    ReceivedFileFacts facts;
    facts.node = target.node;
    facts.entry = target.entry;
    facts.localPath = target.localPath;
    facts.userName = user;
    facts.project = target.project;
    facts.ignoreEditedFiles = settings.ignoreEditedFiles;
    facts.overwriteRequested = tvn::EqualsNoCase(HeaderOrEmpty(request, hdr::ModifiedFile),
                                                 tvn::modified_choice::kOverwrite);
    const ReceivedFileAction action = DecideReceivedFile(facts, [&] {
        if (!options.promptAllowed)
            return WorkingCopyAnswer::kByState;
        if (answers.prompt && !answers.applyToAll) {
            const auto answer = AskModifiedFile(target.localPath + " 可能被修改。", answers.choice,
                                                m_frame.View().DialogParent());
            if (!answer) {
                answers.batchState = OperationAnswers::kCancelled;
                return WorkingCopyAnswer::kCancelled;
            }
            answers.choice = answer->choice;
            answers.applyToAll = answer->applyToAll;
        }
        if (tvn::EqualsNoCase(answers.choice, tvn::modified_choice::kOverwrite))
            return WorkingCopyAnswer::kOverwrite;
        if (tvn::EqualsNoCase(answers.choice, tvn::modified_choice::kKeepMergeLater))
            return WorkingCopyAnswer::kKeep;
        return WorkingCopyAnswer::kByState;
    });
    switch (action) {
    case ReceivedFileAction::kUnknownState:
        RecordUnknownState(reply, target);
        return;
    case ReceivedFileAction::kMerge:
        PrepareAutomaticMerge(reply, target);
        return;
    case ReceivedFileAction::kWrite:
        if (!WriteWorkingFile(reply, target))
            return;
        break;
    case ReceivedFileAction::kLeave:
        break;
    }

    if (target.untracked) {
        platform::SetReadOnly(target.localPath, true);
        return;
    }
    if (!target.entry) {
        auto entry = std::make_unique<tvn::FileEntry>();
        entry->name = target.file;
        entry->serverVersion = VersionOf(reply);
        entry->serverDate = tvn::ParseDateText(HeaderOrEmpty(reply, hdr::Date));
        entry->checkedOutBy = HeaderOrEmpty(reply, hdr::LockedBy);
        target.entry = target.node->AddFile(std::move(entry));
    }
    if (tvn::GetCheckoutState(target.entry, user, target.project) < 2 && !options.writable &&
        platform::FileExists(target.localPath))
        platform::SetReadOnly(target.localPath, true);
    m_frame.ShowFileEntry(target.project, *target.entry);
}

bool ReceivedFileWriter::WriteWorkingFile(const WireMessage &reply, Target &target)
{
    // A failure changes nothing. A file that replaces another is flushed on its own, so that a
    // crash leaves the old or the new content; a new one joins the batch that is flushed before
    // the state file names it (a flush per file is most of the time of a large get).
    std::string error;
    const bool placed = platform::FileExists(target.localPath)
                             ? platform::ReplaceFileAtomically(target.localPath, reply.Body(), &error)
                             : m_frame.ReceivedFiles().PlaceFile(target.localPath, reply.Body(), &error);
    if (!placed) {
        m_frame.LogMessage("无法打开文件: " + target.localPath);
        return false;
    }
    // The new file took the old one's mode; a fetched copy starts out writable.
    platform::SetReadOnly(target.localPath, false);

    const std::string &mode = m_frame.App().settings.setTimeLocalFiles;
    tvn::TimeValue time;
    if (mode == file_requests::kTimeCheckIn && reply.GetHeader(hdr::Date))
        time = tvn::ParseDateText(HeaderOrEmpty(reply, hdr::Date));
    else if (mode == file_requests::kTimeModification && reply.GetHeader(hdr::ModTime))
        time = tvn::ParseDateText(HeaderOrEmpty(reply, hdr::ModTime));
    if (time && !platform::SetLastWriteTime(target.localPath, *time))
        ui::CurrentPrompts().Message(target.localPath + " - 无法设置时间戳");
    const tvn::TimeValue written = tvn::GetFileModTime(target.localPath);

    if (!target.node)
        return true;
    const int32_t version = VersionOf(reply);
    if (target.entry) {
        target.entry->localVersion = version;
        // A requested older version or label leaves the server's latest version as it was.
        if (!target.requestedVersionOrLabel)
            target.entry->serverVersion = version;
        target.entry->localTime = written;
    } else if (!target.untracked) {
        auto entry = std::make_unique<tvn::FileEntry>();
        entry->name = target.file;
        entry->serverVersion = version;
        entry->localVersion = version;
        entry->serverDate = tvn::ParseDateText(HeaderOrEmpty(reply, hdr::Date));
        entry->localTime = written;
        target.entry = target.node->AddFile(std::move(entry));
    }
    return true;
}

void ReceivedFileWriter::RecordUnknownState(const WireMessage &reply, Target &target)
{
    m_frame.LogMessage("未知状态的文件不能被自动合并: " + target.localPath);
    m_frame.FileReplyHandler().failedMerges.push_back(
        {target.project + "/" + target.file, tvn::status::kNeedsMerge, ""});
    if (!target.entry) {
        auto entry = std::make_unique<tvn::FileEntry>();
        entry->name = target.file;
        entry->serverVersion = VersionOf(reply);
        entry->localVersion = -1;
        entry->serverDate = tvn::ParseDateText(HeaderOrEmpty(reply, hdr::Date));
        entry->checkedOutBy = HeaderOrEmpty(reply, hdr::LockedBy);
        target.entry = target.node->AddFile(std::move(entry));
    }
    m_frame.ShowFileEntry(target.project, *target.entry);
}

void ReceivedFileWriter::PrepareAutomaticMerge(const WireMessage &reply, const Target &target)
{
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%j%H%M%S", &local);
    std::string folder, error;
    if (!platform::CreatePrivateTempFolder(stamp, &folder, &error)) {
        m_frame.LogMessage("无法创建目录: " + platform::TempRoot() + "/" + stamp);
        return;
    }
    const std::string &version = HeaderOrEmpty(reply, hdr::Version);
    const std::string localVersion = std::to_string(target.entry->localVersion);
    MergeJob job;
    job.projectPath = target.project;
    job.fileName = target.file;
    job.workingFolder = target.folder;
    job.temporaryFolder = folder;
    job.workingFilePath = target.localPath;
    job.localVersionText = localVersion;
    job.baselineVersionText = localVersion;
    // The version was checked to be a number and the file name to be one component.
    job.baselineCopyPath = folder + "/Version_" + localVersion + "_" + target.file;
    job.latestCopyPath = folder + "/Version_" + version + "_" + target.file;
    job.mergedCopyPath = folder + "/Merged_" + target.file;
    job.latestVersionText = version;
    job.latestDateText = HeaderOrEmpty(reply, hdr::Date);
    job.checkedOutUser = HeaderOrEmpty(reply, hdr::LockedBy);
    job.checkedOutLocation = HeaderOrEmpty(reply, hdr::LockedProject);
    job.latestModificationTimeText = HeaderOrEmpty(reply, hdr::ModTime);
    job.requested = true;
    job.latestArrived = true;
    if (!platform::ReplaceFileAtomically(job.latestCopyPath, reply.Body(), &error)) {
        m_frame.LogMessage("无法打开文件: " + job.latestCopyPath);
        platform::RemovePrivateTempFolder(folder);
        return;
    }
    m_frame.FileReplyHandler().pendingMerges.push_back(std::move(job));

    auto request = std::make_unique<WireMessage>();
    request->code = wire::GetFile;
    request->AddHeader(wire::hdr::Project, target.project);
    request->AddHeader(wire::hdr::File, target.file);
    request->AddHeader(hdr::Version, localVersion);
    request->AddHeader(wire::cookie::AutoMergeBaselineFile, "");
    file_requests::AddIgnoreRemoteDates(m_frame.App(), *request);
    m_frame.BeginOperation(false);
    if (!m_frame.SendRequest(std::move(request)))
        m_frame.EndOperation(false, false);
}
