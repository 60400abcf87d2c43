#pragma once

#include <string>

namespace platform {

// Private temporary folders for copies that external programs open: each one is new, made
// with mode 0700 directly inside the temporary root, and recorded so that it is removed with
// everything in it when the process exits normally (or earlier, on request). Only recorded
// folders are ever removed, and only by the process that created them: a forked child that
// exits leaves its parent's folders alone. Safe to call from any thread.

// $TMPDIR when it is an absolute path, otherwise /tmp.
std::string TempRoot();

// Creates TempRoot()/<prefix>XXXXXX (the X's made unique) and records it. `folder` gets its
// resolved path, without a trailing slash. `prefix` must not contain '/'. On failure nothing is
// created or recorded.
bool CreatePrivateTempFolder(const std::string& prefix, std::string* folder,
                             std::string* error = nullptr);

// Removes a folder that CreatePrivateTempFolder made, with everything in it (links inside are
// removed as links, never followed). A trailing slash is accepted. Refuses, and touches
// nothing, when `folder` is a link, does not resolve to a recorded folder inside its
// temporary root, or is no longer the very folder that was created there. When part of the
// tree cannot be removed, the rest is gone and the folder stays recorded.
bool RemovePrivateTempFolder(const std::string& folder, std::string* error = nullptr);

// Removes every folder this process recorded and has not removed yet; goes on past failures
// and reports the first. Runs by itself at exit; the application may call it earlier.
bool RemoveAllPrivateTempFolders(std::string* error = nullptr);

}  // namespace platform
