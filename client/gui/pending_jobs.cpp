#include "pending_jobs.h"

#include "frame_view.h"
#include "main_frame_core.h"
#include "merge_copies.h"
#include "platform/private_temp_folder.h"
#include "platform/prompts.h"
#include "tree_paths.h"
#include "wire_message.h"

namespace {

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
    std::optional<PendingMerge> ready;
    const MergeCopyOutcome outcome = StoreMergeCopy(frame.Jobs().merges, reply, request, ready);
    if (outcome == MergeCopyOutcome::NotClaimed)
        return false;
    if (ready) {
        StartMergeProgram(&frame, ready->run, [&frame, project = ready->projectPath, name = ready->run.fileName] {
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
