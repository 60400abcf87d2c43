#pragma once

#include <functional>
#include <string>
#include <vector>

class QObject;

// One interactive three-way merge in the configured merge program, once the baseline and the
// latest server copies are in the job's temporary folder. The program works on a copy of the
// working file; the suite's own tool writes its result straight over the working file.
struct MergeRun
{
    std::string program;
    std::string workingFilePath;
    std::string temporaryFolder;  // ends with "/"
    std::string fileName;
    std::string localVersionText;
    std::string baselineCopyPath;
    std::string latestCopyPath;
};

// Whether the program is the suite's diff and merge tool: its base name is "plxm".
bool IsOwnMergeTool(const std::string &program);

// The copy of the working file the program shows in its first pane.
std::string TemporaryWorkingCopyPath(const MergeRun &run);

// The own tool gets its options, the titles and the result path as separate arguments, then
// the temporary working copy, the baseline and the latest copy; any other program gets the
// working file, the baseline and the latest copy.
std::vector<std::string> MergeProgramArguments(const MergeRun &run);

// Copies the working file, starts the program and, when it ends, asks whether every conflict
// was resolved; `resolved` runs on the thread of `receiver` after a yes. The temporary folder
// is removed in every case.
void StartMergeProgram(QObject *receiver, const MergeRun &run, std::function<void()> resolved);
