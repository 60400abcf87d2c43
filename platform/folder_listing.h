#pragma once

#include <string>
#include <vector>

namespace platform {

// The entries of one local folder that an add may take: plain sub-folders and regular files,
// each sorted by name. Symbolic links are never followed (a link to a folder would let a walk
// leave the folder the user chose, or loop forever), and sockets, pipes and devices are skipped
// because their "content" is not a file's. An unreadable folder lists as empty.
struct FolderListing
{
    std::vector<std::string> folders;
    std::vector<std::string> files;
};

FolderListing ListFolder(const std::string &path);

// Whether the folder holds at least one plain sub-folder (the tree's expand button).
bool HasSubFolders(const std::string &path);

}  // namespace platform
