#include "folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace platform {
namespace {

struct DirCloser
{
    void operator()(DIR *dir) const { closedir(dir); }
};

enum class EntryKind { Folder, File, Other };

// fstatat with AT_SYMLINK_NOFOLLOW: the link itself is looked at, never its target.
EntryKind KindOf(int folderFd, const char *name)
{
    struct stat status {};
    if (fstatat(folderFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return EntryKind::Other;
    if (S_ISDIR(status.st_mode))
        return EntryKind::Folder;
    if (S_ISREG(status.st_mode))
        return EntryKind::File;
    return EntryKind::Other;
}

template <class Visit>
void ForEachEntry(const std::string &path, Visit visit)
{
    std::unique_ptr<DIR, DirCloser> dir(opendir(path.c_str()));
    if (!dir)
        return;
    const int fd = dirfd(dir.get());
    while (const dirent *entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (!visit(name, KindOf(fd, entry->d_name)))
            return;
    }
}

}  // namespace

FolderListing ListFolder(const std::string &path)
{
    FolderListing listing;
    ForEachEntry(path, [&](const std::string &name, EntryKind kind) {
        if (kind == EntryKind::Folder)
            listing.folders.push_back(name);
        else if (kind == EntryKind::File)
            listing.files.push_back(name);
        return true;
    });
    std::sort(listing.folders.begin(), listing.folders.end());
    std::sort(listing.files.begin(), listing.files.end());
    return listing;
}

bool HasSubFolders(const std::string &path)
{
    bool found = false;
    ForEachEntry(path, [&](const std::string &, EntryKind kind) {
        found = kind == EntryKind::Folder;
        return !found;
    });
    return found;
}

}  // namespace platform
