#include "durable_file.h"

#include <cerrno>
#include <set>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool folder_syncs::sync_all()
{
    bool all = true;
    for (const std::string& folder : pending_) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0)
            all = false;
        if (fd >= 0)
            ::close(fd);
    }
    pending_.clear();
    return all;
}

durable_file_writer::~durable_file_writer()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

bool durable_file_writer::open(const std::string& path)
{
    path_ = path;
    // The name is unique among this process's writers and, with the process id, among the
    // runs of other processes in the same folder; O_EXCL refuses anything already there.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = path + ".tvncmd-" + std::to_string(::getpid()) + '-' +
                           std::to_string(++counter);
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temporary_ = std::move(name);
            break;
        }
        if (errno != EEXIST)
            return false;
    }
    if (fd_ < 0)
        return false;
    // The file replaced keeps its permissions, as an overwrite in place would.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd_, old.st_mode & 07777);
    return true;
}

bool durable_file_writer::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool durable_file_writer::commit(folder_syncs& syncs)
{
    // Without the flush a crash after the rename can leave an empty file under the name.
    if (::fsync(fd_) != 0)
        return false;
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 || ::rename(temporary_.c_str(), path_.c_str()) != 0)
        return false;
    temporary_.clear();
    syncs.add(folder_of(path_));
    return true;
}

bool durable_file_writer::close_unflushed()
{
    const int closed = ::close(fd_);
    fd_ = -1;
    return closed == 0;
}

bool durable_file_writer::rename_into_place(folder_syncs& syncs)
{
    if (::rename(temporary_.c_str(), path_.c_str()) != 0)
        return false;
    temporary_.clear();
    syncs.add(folder_of(path_));
    return true;
}

bool received_files::place_staged(folder_syncs& syncs)
{
    // One flush per file system the staged files lie on (a working folder may span several).
    bool flushed = true;
    std::set<dev_t> devices;
    for (const auto& file : staged_) {
        const std::string folder = folder_of(file->temporary());
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0) {
            flushed = false;
        } else if (devices.insert(info.st_dev).second && ::syncfs(fd) != 0) {
            flushed = false;
        }
        if (fd >= 0)
            ::close(fd);
    }
    bool placed = flushed;
    if (flushed)
        for (const auto& file : staged_)
            placed = file->rename_into_place(syncs) && placed;
    // Files not placed are removed with their writers; their targets stay as they were.
    staged_.clear();
    return placed;
}
