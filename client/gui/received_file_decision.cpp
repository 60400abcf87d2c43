#include "received_file_decision.h"

#include "file_entry.h"
#include "platform/file_attributes.h"
#include "project_node.h"
#include "tree_paths.h"

ReceivedFileAction DecideReceivedFile(const ReceivedFileFacts &facts,
                                      const std::function<WorkingCopyAnswer()> &answerForWritableCopy)
{
    if (!platform::FileExists(facts.localPath))
        return ReceivedFileAction::kWrite;
    if (facts.ignoreEditedFiles &&
        tvn::GetCheckoutState(facts.entry, facts.userName, facts.project) == 2)
        return ReceivedFileAction::kLeave;
    bool overwrite = facts.overwriteRequested;
    if (!platform::IsReadOnly(facts.localPath)) {
        switch (answerForWritableCopy()) {
        case WorkingCopyAnswer::kCancelled:
        case WorkingCopyAnswer::kKeep:
            return ReceivedFileAction::kLeave;
        case WorkingCopyAnswer::kOverwrite:
            overwrite = true;
            break;
        case WorkingCopyAnswer::kByState:
            break;
        }
    }
    if (overwrite || !facts.node)
        return ReceivedFileAction::kWrite;
    if (!facts.entry)
        return ReceivedFileAction::kUnknownState;
    if (tvn::GetLocalFileStateOfPath(facts.node, facts.localPath) != tvn::kLocalChanged)
        return ReceivedFileAction::kWrite;
    return facts.entry->localVersion < 1 ? ReceivedFileAction::kUnknownState : ReceivedFileAction::kMerge;
}
