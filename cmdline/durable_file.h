// Received files written so that a crash leaves either the old file or the whole new one, at
// the cost of one file flush each and one flush per folder, not per file.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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

    // For files staged in a batch (received_files): closes the temporary file without flushing
    // it; the bytes are then at temporary() until the batch places them.
    bool close_unflushed();
    const std::string& temporary() const { return temporary_; }
    const std::string& path() const { return path_; }
    // Renames the closed temporary file over the target; its data must be flushed already.
    bool rename_into_place(folder_syncs& syncs);

private:
    int fd_ = -1;
    std::string path_;
    std::string temporary_;
};

// The files of a streamed get: each written under a temporary name and closed, then placed in a
// batch. One flush of the file system writes the data of the whole batch, where a flush per
// file costs a disk commit each; only then are the files renamed into place, in the order they
// came, so that a crash still leaves every target either as it was or whole.
class received_files {
public:
    void stage(std::unique_ptr<durable_file_writer> file) { staged_.push_back(std::move(file)); }
    std::size_t staged_count() const { return staged_.size(); }
    // Flushes the staged files' data and renames them into place; their folders join `syncs`.
    // False when a flush or a rename failed (the files of a failed flush are not placed).
    bool place_staged(folder_syncs& syncs);

private:
    std::vector<std::unique_ptr<durable_file_writer>> staged_;
};
