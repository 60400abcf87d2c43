#include "local_files.h"

#include "console_print.h"
#include "console_time.h"
#include "platform/file_attributes.h"

#include <cerrno>
#include <sys/stat.h>

std::string local_path(const console_session& session, const std::string& name)
{
    if (!name.empty() && name.front() == '/')
        return name;
    std::string path = session.current_folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    return path + name;
}

std::string shown_path(const opt_text& workdir, const std::string& file)
{
    if (!workdir)
        return file;
    return *workdir + '/' + file;
}

int enter_folder(console_session& session, const std::string& path)
{
    std::string current = path.empty() || path.front() != '/' ? session.current_folder : "/";
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string level = path.substr(start, end - start);
        start = end + 1;
        if (level.empty())
            continue;
        std::string next = current;
        if (next.empty() || next.back() != '/')
            next += '/';
        next += level;
        if (!platform::FileExists(next) && ::mkdir(next.c_str(), 0777) != 0) {
            const int error = errno;
            console_print("Could not create directory %s.  Error Num=%d\n", next.c_str(), error);
            return error;
        }
        if (!platform::IsFolder(next)) {
            console_print("Could not change to working directory %s.  Error Num=%d\n",
                          next.c_str(), ENOTDIR);
            return ENOTDIR;
        }
        current = next;
    }
    session.current_folder = current;
    return 0;
}

void make_read_only(const std::string& path)
{
    if (!platform::SetReadOnly(path, true))
        console_print("Warning:  Could not make file %s read-only\n", path.c_str());
}

void make_writable(const std::string& path)
{
    if (platform::IsReadOnly(path) && !platform::SetReadOnly(path, false))
        console_print("Warning:  Could not make file %s read-write\n", path.c_str());
}

int64_t local_file_time(const std::string& path)
{
    const std::optional<int64_t> time = platform::GetLastWriteTime(path);
    return time ? utc_fields_as_local(*time) : 0;
}
