#pragma once

#include <string>

namespace tvn {
struct FileEntry;
}

// Check-in and undo of a file that this user checked out through another project: asks whether
// to go on from this one (Yes/No, warning icon). `action` is "checkin" or "undo checkout".
bool ConfirmOtherLocation(const tvn::FileEntry &entry, const std::string &fileName,
                          const std::string &project, const char *action);
