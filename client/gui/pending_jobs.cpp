#include "pending_jobs.h"

#include <algorithm>

#include "frame_view.h"
#include "main_frame_core.h"
#include "no_case.h"
#include "platform/atomic_file.h"
#include "platform/private_temp_folder.h"
#include "platform/prompts.h"
#include "platform/safe_join.h"
#include "tree_paths.h"
#include "wire_cookies.h"
#include "wire_header_names.h"
#include "wire_message.h"

namespace {

constexpr const char *kGuiMergeBaseline = wire::cookie::GuiMergeBaselineFile;
constexpr const char *kGuiMergeLatest = wire::cookie::GuiMergeLatestFile;

void EndIfFinal(MainFrameCore &frame, bool final)
{
    if (final)
        frame.EndOperation(false, false);
}

// After a confirmed merge the working copy counts as current: looked up again now, because the
// tree may have been rebuilt while the program was open.
void MarkMergeResolved(MainFrameCore &frame, const std::string &projectPath, const std::string &fileName)
{
    tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(frame.Tree(), projectPath);
    tvn::FileEntry *entry = item ? item->Node().FindFile(fileName) : nullptr;
    if (!entry)
        return;
    entry->localVersion = entry->serverVersion;
    frame.ShowProjectFiles(projectPath);
}

bool ClaimMergeCopy(MainFrameCore &frame, const WireMessage &reply, const WireMessage &request, bool final)
{
    PendingJobs &jobs = frame.Jobs();
    const bool baseline = request.GetHeader(kGuiMergeBaseline) != nullptr;
    if (jobs.merges.empty() || (!baseline && !request.GetHeader(kGuiMergeLatest)))
        return false;
    const std::string &file = HeaderOrEmpty(reply, wire::hdr::File);
    const std::string &project = HeaderOrEmpty(reply, wire::hdr::Project);
    auto job = std::find_if(jobs.merges.begin(), jobs.merges.end(), [&](const PendingMerge &merge) {
        return tvn::EqualsNoCase(merge.run.fileName, file) && tvn::EqualsNoCase(merge.projectPath, project);
    });
    if (job == jobs.merges.end())
        return false;
    std::optional<std::string> target;
    if (baseline) {
        target = job->run.baselineCopyPath;
    } else {
        target = platform::SafeJoin(job->run.temporaryFolder,
                                    "Version_" + HeaderOrEmpty(reply, "Version") + "_" + file);
        if (target)
            job->run.latestCopyPath = *target;
    }
    if (!target || !platform::ReplaceFileAtomically(*target, reply.Body())) {
        ui::CurrentPrompts().Message("无法创建文件: " + target.value_or(file), ui::MbOk | ui::MbIconError);
        EndIfFinal(frame, final);
        return true;
    }
    (baseline ? job->baselineArrived : job->latestArrived) = true;
    if (job->baselineArrived && job->latestArrived) {
        const PendingMerge ready = *job;
        jobs.merges.erase(job);
        StartMergeProgram(&frame, ready.run, [&frame, project = ready.projectPath, name = ready.run.fileName] {
            MarkMergeResolved(frame, project, name);
        });
    }
    EndIfFinal(frame, final);
    return true;
}

}  // namespace

void PendingJobs::DropDiff()
{
    if (diff) {
        platform::RemovePrivateTempFolder(diff->firstFolder);
        if (diff->folderCompare)
            platform::RemovePrivateTempFolder(diff->secondFolder);
    }
    diff.reset();
}

void PendingJobs::Clear()
{
    DropDiff();
    if (view)
        platform::RemovePrivateTempFolder(view->temporaryFolder);
    for (const PendingMerge &merge : merges)
        platform::RemovePrivateTempFolder(merge.run.temporaryFolder);
    view.reset();
    merges.clear();
}

void SettleDiffJob(MainFrameCore &frame)
{
    PendingJobs &jobs = frame.Jobs();
    if (!jobs.diff || frame.BusyLevel() != 0)
        return;
    if (jobs.diff->folderCompare) {
        StartDiffProgram(&frame, *jobs.diff);
        jobs.diff.reset();
    } else {
        jobs.DropDiff();
    }
}

bool ClaimFileReply(MainFrameCore &frame, const WireMessage &reply, const WireMessage &request, bool final)
{
    PendingJobs &jobs = frame.Jobs();
    if (jobs.diff) {
        DiffJob &job = *jobs.diff;
        HandleDiffFileReply(reply, job, [&frame](const std::string &line) { frame.LogMessage(line); });
        if (!job.folderCompare && job.BothReady()) {
            StartDiffProgram(&frame, job);
            jobs.diff.reset();
        }
        EndIfFinal(frame, final);
        return true;
    }
    if (jobs.view) {
        const EditorJob view = *jobs.view;
        jobs.view.reset();
        HandleViewFileReply(&frame, reply, view);
        frame.EndOperation(false, false);
        return true;
    }
    return ClaimMergeCopy(frame, reply, request, final);
}
