#include "merge_copies.h"

#include <algorithm>

#include "no_case.h"
#include "platform/atomic_file.h"
#include "platform/prompts.h"
#include "platform/safe_join.h"
#include "wire_cookies.h"
#include "wire_header_names.h"
#include "wire_message.h"

PendingMerge MakePendingMerge(const MergeFileSpec &spec)
{
    PendingMerge merge;
    merge.projectPath = spec.projectPath;
    merge.run.program = spec.program;
    merge.run.workingFilePath = spec.workingFolder + "/" + spec.fileName;
    merge.run.temporaryFolder = spec.temporaryFolder;
    merge.run.fileName = spec.fileName;
    merge.run.localVersionText = std::to_string(spec.localVersion);
    merge.run.baselineCopyPath = spec.temporaryFolder + "Version_" + merge.run.localVersionText + "_" + spec.fileName;
    return merge;
}

MergeCopyOutcome StoreMergeCopy(std::vector<PendingMerge> &merges, const WireMessage &reply,
                                const WireMessage &request, std::optional<PendingMerge> &ready)
{
    const bool baseline = request.GetHeader(wire::cookie::GuiMergeBaselineFile) != nullptr;
    if (merges.empty() || (!baseline && !request.GetHeader(wire::cookie::GuiMergeLatestFile)))
        return MergeCopyOutcome::NotClaimed;
    const std::string &file = HeaderOrEmpty(reply, wire::hdr::File);
    const std::string &project = HeaderOrEmpty(reply, wire::hdr::Project);
    auto job = std::find_if(merges.begin(), merges.end(), [&](const PendingMerge &merge) {
        return tvn::EqualsNoCase(merge.run.fileName, file) && tvn::EqualsNoCase(merge.projectPath, project);
    });
    if (job == merges.end())
        return MergeCopyOutcome::NotClaimed;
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
        return MergeCopyOutcome::Failed;
    }
    (baseline ? job->baselineArrived : job->latestArrived) = true;
    if (job->baselineArrived && job->latestArrived) {
        ready = *job;
        merges.erase(job);
    }
    return MergeCopyOutcome::Stored;
}
