#pragma once

#include <functional>
#include <string>

namespace tvn {
struct FileEntry;
class ProjectNode;
}

// What becomes of a received file and of the working copy it would replace: the one decision of
// the graphical client's received-file writer and the IDE plug-in's.
enum class ReceivedFileAction {
    kWrite,         // the file replaces the working copy, or is new
    kLeave,         // the working copy stays as it is
    kUnknownState,  // nothing sure is known about the copy: it is listed for a merge, not written
    kMerge,         // a changed copy with a known base: merged with the received version
};

// The user's (or the command's) answer for a writable working copy.
enum class WorkingCopyAnswer { kByState, kOverwrite, kKeep, kCancelled };

struct ReceivedFileFacts {
    const tvn::ProjectNode *node = nullptr;
    const tvn::FileEntry *entry = nullptr;
    std::string localPath;
    std::string userName;
    std::string project;
    bool ignoreEditedFiles = false;
    bool overwriteRequested = false;  // the request asked for the working copy to be replaced
};

// `answerForWritableCopy` is asked only for an existing copy that is not read-only and not one
// this user edits here while "Ignore Edited Files" is on.
ReceivedFileAction DecideReceivedFile(const ReceivedFileFacts &facts,
                                      const std::function<WorkingCopyAnswer()> &answerForWritableCopy);
