#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pending_jobs.h"

class WireMessage;

// What a visual merge of one file needs before its copies are asked for: the working file in
// `workingFolder`, the private `temporaryFolder` (ending with "/") and the baseline's place
// there, "Version_" + the local version + "_" + name.
struct MergeFileSpec
{
    std::string projectPath;
    std::string fileName;
    std::string workingFolder;
    int localVersion = -1;
    std::string program;  // "Merge Program"
    std::string temporaryFolder;
};
PendingMerge MakePendingMerge(const MergeFileSpec &spec);

// What became of a file reply offered to the pending visual merges.
enum class MergeCopyOutcome { NotClaimed, Stored, Failed };

// A reply to a merge's baseline or latest request ("GUI Merge Baseline File" or "GUI Merge
// Latest File" on the request) is written where its merge wants it: the baseline at its preset
// path, the latest copy as "Version_" + version + "_" + name in the merge's folder. When both
// copies are there the merge leaves `merges` and comes back in `ready`, to be started. Failed:
// the copy could not be written ("无法创建文件: " was shown); the merge waits on.
// The graphical client and the plug-in both claim their merge copies this way.
MergeCopyOutcome StoreMergeCopy(std::vector<PendingMerge> &merges, const WireMessage &reply,
                                const WireMessage &request, std::optional<PendingMerge> &ready);
