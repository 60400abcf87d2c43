#pragma once

#include <string>
#include <string_view>
#include <vector>

struct FileEntry;
class ProjectNode;
class CTarvFileView;

// Records that carry what one reply or one interactive merge needs beyond the message itself.
// Their owners keep them in standard containers in creation order.

// Two strings: a database and its alias from the server's greeting, or a checked-in path and
// its version.
struct StringPair
{
    std::string first;
    std::string second;
};

// A file whose automatic merge failed: kept until the operation ends and reported then.
struct StringTriple
{
    std::string first;
    std::string second;
    std::string third;
};

// One item of a bug list, in the order of the reply's body.
struct BugRecord
{
    std::string id, description, details, category, type, version, project, priority, milestone,
        platform, reporter, assignee, created, lastModified, timeEstimate;
};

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

// The databases a server's greeting offers: the body lists one name per CR LF-terminated line up
// to the first empty line; "Database Aliases" gives display names by position, separated by ",".
// A database without an alias (list too short, or an empty alias) is shown by its name.
std::vector<StringPair> ParseDatabaseList(std::string_view body, std::string_view aliases);
