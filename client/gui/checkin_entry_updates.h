#pragma once

#include <string>
#include <string_view>

#include "time_value.h"

class WireMessage;

namespace tvn {
struct FileEntry;
}

// What the check-out, add and check-in confirmations (304, 303, 301) change in the file's entry
// and the working copy's attribute, alike for the graphical client and the IDE plug-in. The
// working copy is at `localPath` (empty when the project has no working folder).

// 304: checked out by this user through `project`, at the reply's server version and date.
void ApplyFileLocked(tvn::FileEntry &entry, const WireMessage &reply, std::string_view userName,
                     std::string_view project);

// 303: the new file's versions, times and check-out; the working copy (when `localTime` says
// it exists) writable while checked out here, else read-only when `makeReadOnly`.
void ApplyFileAdded(tvn::FileEntry &entry, const WireMessage &reply, const std::string &localPath,
                    const tvn::TimeValue &localTime, std::string_view userName,
                    std::string_view project, bool makeReadOnly);

// 301: the checked-in version is the server's and, while the working copy exists, the local
// one; a copy no longer checked out here becomes read-only when `makeReadOnly`.
void ApplyCheckinComplete(tvn::FileEntry &entry, const WireMessage &reply,
                          const std::string &localPath, std::string_view userName,
                          std::string_view project, bool makeReadOnly);
