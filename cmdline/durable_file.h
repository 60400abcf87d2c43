// Received files written so that a crash leaves either the old file or the whole new one, at
// the cost of one file flush each and one flush per folder, not per file.
#pragma once

#include <set>
#include <string>
#include <string_view>

// Folders whose entries changed (a file renamed into them) and are not yet on disk. A rename is
// durable only once its folder is flushed; flushing each folder once after all its files spares
// a flush per file.
class folder_syncs {
public:
    void add(const std::string& folder) { pending_.insert(folder); }
    // Flushes every pending folder once; false when one of them could not be flushed.
    bool sync_all();
    bool empty() const { return pending_.empty(); }

private:
    std::set<std::string> pending_;
};

// Writes a file under a temporary name in its folder; Commit() flushes it and renames it over
// the target, and leaves the folder to `syncs`. Destroyed without a successful Commit(), it
// removes the temporary file and the target stays as it was.
class durable_file_writer {
public:
    durable_file_writer() = default;
    ~durable_file_writer();
    durable_file_writer(const durable_file_writer&) = delete;
    durable_file_writer& operator=(const durable_file_writer&) = delete;

    bool open(const std::string& path);
    bool write(std::string_view bytes);
    bool commit(folder_syncs& syncs);

private:
    int fd_ = -1;
    std::string path_;
    std::string temporary_;
};
