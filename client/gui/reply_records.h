#pragma once

#include <string>
#include <vector>

#include "reply_lists_body.h"

struct FileEntry;
class ProjectNode;
class CTarvFileView;

// Records that carry what one reply or one interactive merge needs beyond the message itself.
// Their owners keep them in standard containers in creation order.

// A file whose automatic merge failed: kept until the operation ends and reported then.
struct StringTriple
{
    std::string first;
    std::string second;
    std::string third;
};

// One item of a bug list (read by the model's bug-list reader).
using tvn::BugRecord;

// An interactive three-way merge whose baseline and latest copies are being fetched; handed to
// the merge-program thread once both have been written.
struct MergeJob
{
    FileEntry *fileEntry = nullptr;
    ProjectNode *projectNode = nullptr;
    CTarvFileView *fileView = nullptr;
    std::string workingFolder;
    std::string temporaryFolder;
    std::string projectPath;
    std::string fileName;
    std::string mergeProgram;
    std::string workingFilePath;
    std::string localVersionText;
    std::string baselineCopyPath;
    std::string baselineVersionText;
    std::string latestCopyPath;
    std::string latestVersionText;
    std::string latestDateText;
    std::string checkedOutUser;
    std::string checkedOutLocation;
    std::string latestModificationTimeText;
    std::string mergedCopyPath;
    bool requested = false;
    bool baselineArrived = false;
    bool latestArrived = false;

    bool ReadyToMerge() const { return requested && baselineArrived && latestArrived; }
};
