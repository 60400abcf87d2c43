#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "diff_job.h"

class QObject;
class WireMessage;

// The client never shows file contents itself: it writes the needed server versions into
// private temporary folders and starts the configured external program from an argument
// vector (never through a shell). The program is waited for on a worker thread without a time
// limit; what follows (messages, removing the copies) runs on the thread of `receiver`, so no
// model object is touched from the worker. The plug-in reuses these routines.

// A file to open in the viewer or editor, with the private folder its copy lives in (empty for
// a working file) and the program (empty: the desktop's default).
struct EditorJob
{
    std::string temporaryFolder;
    std::string filePath;
    bool arrived = false;
    std::string program;
};

// The argument vector of the compare program: the program, then the two files or folders.
std::vector<std::string> DiffProgramArguments(const DiffJob &job);

// Starts the compare program on a copy of the job's paths; when it ends, the temporary copies
// are removed (the working copy is outside them and stays). Shows "无法运行差异比较程序" and
// removes the copies when no worker can be started.
void StartDiffProgram(QObject *receiver, const DiffJob &job);

// Opens `path` in `program`, or with the desktop's default when `program` is empty; without a
// desktop opener, $VISUAL or $EDITOR. A copy in a temporary folder stays until the folders are
// removed at the next connection or at exit.
void StartEditor(QObject *receiver, const std::string &path, const std::string &program);

// A file reply to a view request: the copy is written into the job's folder (under the
// reply's "File", which must be one plain name), made read-only and opened.
void HandleViewFileReply(QObject *receiver, const WireMessage &reply, const EditorJob &job);

// A file reply to a comparison's request: writes the copy where the job says and marks its
// side. False when the reply belongs to no side or could not be written (the message is shown
// for a file comparison). `log` gets the lines of the operation's log.
bool HandleDiffFileReply(const WireMessage &reply, DiffJob &job, const std::function<void(const std::string &)> &log);

// Folder mode: where a project's server and local copies go, below the job's two folders by the
// project's path under the root project. None when the project is outside the root or a level
// of its path is no plain name.
struct ComparisonFolders
{
    std::string server;
    std::string local;
};
std::optional<ComparisonFolders> ProjectComparisonFolders(const DiffJob &job, const std::string &project);

// Folder mode, for each project listed: makes its folders on both sides and copies the files of
// its working folder (none when empty or missing) into the local side. False when the project
// lies outside the comparison or its copies cannot be made.
bool CopyLocalSide(const DiffJob &job, const std::string &project, const std::string &workingFolder);

// Copies every plain file of `source` (no sub-folders) into `target` as read-only copies.
bool CopyFolderFiles(const std::string &source, const std::string &target);

// A new private temporary folder named by the local time in this strftime format (followed by
// a few unique characters); the path ends with "/". Empty when it cannot be made.
std::string MakeTimedTempFolder(const char *timeFormat);
