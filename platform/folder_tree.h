#pragma once

#include <string>

namespace platform {

// Removes the folder `name` inside the folder open as `parentFd`, with everything in it, without
// ever following a symbolic link: a link inside the tree is removed as a link, and what it points
// to stays. Read-only sub-folders are made writable first so their entries can go. Goes on past
// an entry that cannot be removed and reports the first failure (the rest of the tree is gone,
// the entries that failed and the folders holding them stay). `shownPath` names the folder in
// the error.
bool RemoveFolderTreeAt(int parentFd, const std::string& name, const std::string& shownPath,
                        std::string* error = nullptr);

}  // namespace platform
