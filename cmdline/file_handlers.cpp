#include "file_handlers.h"

#include "client_command.h"
#include "code_names.h"
#include "console_print.h"
#include "console_wire.h"
#include "handler_support.h"
#include "local_files.h"
#include "text_compare.h"
#include "platform/file_attributes.h"
#include "wire_codes.h"

namespace {

const std::string& file_of(const command_options& options)
{
    static const std::string none;
    return options.file ? *options.file : none;
}

std::string project_of(const command_options& options)
{
    return options.project.value_or("$/");
}

// The local copy a file handler works on: below the working folder when one is set.
std::string local_copy(const console_session& session, const command_options& options)
{
    const std::string& file = file_of(options);
    if (options.workdir && (file.empty() || file.front() != '/'))
        return *options.workdir + '/' + file;
    return local_path(session, file);
}

// "<text>%s%c%s\n" or "<text>%s\n": the path as the user gave it.
void print_with_path(const char* text, const command_options& options)
{
    console_print("%s%s\n", text, shown_path(options.workdir, file_of(options)).c_str());
}

std::optional<std::string> reply_locked_by(const console_message& reply)
{
    return find_header(reply.headers.view(), "Locked-By");
}

// A -file value given without a name at its end ("", "dir/"): the request would then carry an
// empty "File", which the server reads as the project itself.
bool names_no_file(const command_options& options)
{
    return options.file && last_path_part(*options.file).empty();
}

// Whether the local copy must be fetched; prints and flags a skipped writable copy.
bool needs_fetch(console_session& session, const command_options& options)
{
    const std::string path = local_copy(session, options);
    if (!platform::FileExists(path))
        return true;
    if (options.skipwritable && !platform::IsReadOnly(path)) {
        console_print("Skipping writable file '%s'. \n", path.c_str());
        session.skipped_writable = true;
        return false;
    }
    session.skipped_writable = false;
    file_entry* entry = existing_entry(session, project_of(options), file_of(options));
    if (options.nocache || !entry || entry->local_version == -1 || entry->local_time == 0 ||
        local_file_time(path) != entry->local_time)
        return true;
    console_message info;
    const int result = exchange(session, wire::GetFileInfo, as_command(options, wire::GetFileInfo), info);
    if (result < 0 || info.code != wire::FileInfo)
        return true;
    // The server knows who holds the file now; an entry's older record of it would mislead the
    // check-out that may follow.
    entry->locked_by = reply_locked_by(info);
    return reply_version(info) != entry->local_version;
}

// The reply to a lock request, as the check-out reports it; 304 or -1.
int lock_answer(const console_message& reply, const std::string& path,
                const command_options& options)
{
    if (reply.code == wire::FileLocked) {
        print_with_path("Checked out file: ", options);
        make_writable(path);
        return wire::FileLocked;
    }
    print_with_path(reply.code == wire::FileOrProjectAlreadyLocked ? "File already checked out: " : "Unable to lock file: ",
                    options);
    return -1;
}

}  // namespace

int get_file(console_session& session, const command_options& options, file_placing placing)
{
    if (!needs_fetch(session, options)) {
        if (!session.skipped_writable)
            print_with_path("File already up to date: ", options);
        return wire::File;
    }
    console_message reply;
    std::string written_at;
    const int result =
        exchange_into_file(session, wire::GetFile, options, placing, reply, written_at);
    if (result < 0)
        return result;
    if (reply.code != wire::File) {
        print_error_line(reply.code);
        return reply.code;
    }
    print_with_path("Got file: ", options);
    if (file_entry* entry =
            record_local_copy(session, project_of(options), file_of(options), written_at, reply))
        entry->locked_by = reply_locked_by(reply);
    return reply.code;
}

int check_out_file(console_session& session, const command_options& options)
{
    const int got = get_file(session, options, file_placing::at_once);
    if (got != wire::File) {
        print_error_line(got);
        return got;
    }
    if (options.workdir)
        enter_folder(session, *options.workdir);
    const std::string path = local_path(session, file_of(options));
    file_entry* entry = entry_in_tree(session, project_of(options), file_of(options));
    if (entry && entry->locked_by && starts_with_nocase(*entry->locked_by, options.user.value_or(""))) {
        print_with_path("File already locked: ", options);
        return wire::FileLocked;
    }
    console_message reply;
    const int result = exchange(session, wire::CheckOutFile, as_command(options, wire::CheckOutFile), reply);
    if (result < 0)
        return result;
    // The lock is ours only when the server says so; a refusal must not read as held.
    if (entry && reply.code == wire::FileLocked)
        entry->locked_by = options.user;
    return lock_answer(reply, path, options);
}

int undo_check_out(console_session& session, const command_options& options)
{
    console_message reply;
    const int result = exchange(session, wire::UndoCheckOut, as_command(options, wire::UndoCheckOut), reply);
    if (result < 0)
        return result;
    if (reply.code != wire::Success && reply.code != wire::FileUnlocked) {
        print_error_line(reply.code);
        return reply.code;
    }
    if (file_entry* entry = entry_in_tree(session, project_of(options), file_of(options)))
        entry->locked_by = reply_locked_by(reply);
    console_print("Unlocked file %s, now replacing local copy ...\n", file_of(options).c_str());
    return get_file(session, as_command(options, wire::GetFile), file_placing::at_once);
}

int check_in_file(console_session& session, const command_options& options)
{
    console_message reply;
    const int result = exchange_upload(session, wire::CheckInFile, options, reply);
    if (result < 0)
        return result;
    if (reply.code == wire::FileOrProjectNotLocked) {
        console_print("File Not Checked In:  You do not have this file checked out.\n");
        return reply.code;
    }
    // A refused merge (419) is reported like any other refusal and never sent again.
    if (reply.code != wire::Success && reply.code != wire::CheckinComplete) {
        print_error_line(reply.code);
        return reply.code;
    }
    if (options.workdir)
        enter_folder(session, *options.workdir);
    const std::string path = local_path(session, file_of(options));
    if (options.writeable)
        make_writable(path);
    else
        make_read_only(path);
    console_print("File %s successfully checked in.\n", file_of(options).c_str());
    if (file_entry* entry =
            record_local_copy(session, project_of(options), file_of(options), path, reply))
        entry->locked_by = reply_locked_by(reply);
    return reply.code;
}

int add_file(console_session& session, const command_options& options)
{
    console_message reply;
    const int result = exchange_upload(session, wire::AddFile, options, reply);
    if (result < 0)
        return result;
    if (reply.code == wire::Success || reply.code == wire::FileAdded) {
        console_print("File successfully added: %s\n", file_of(options).c_str());
        record_local_copy(session, project_of(options), file_of(options),
                          local_copy(session, options), reply);
    } else if (reply.code == wire::FileOrProjectAlreadyExists) {
        console_print("File not added:  Already Exists\n");
    } else {
        console_print("Error adding file: %s\tServer response = %d %s\n", file_of(options).c_str(),
                      reply.code, code_name(reply.code));
    }
    return reply.code;
}

int share_file(console_session& session, const command_options& options)
{
    console_message reply;
    std::string written_at;
    const int result =
        exchange_into_file(session, wire::ShareFile, options, file_placing::at_once, reply,
                           written_at);
    if (result < 0)
        return result;
    if (reply.code != wire::File) {
        print_error_line(reply.code);
        return reply.code;
    }
    console_print(options.branch ? "Shared and branched file %s\n" : "Shared file %s\n",
                  file_of(options).c_str());
    const std::string path = local_copy(session, options);
    if (!options.writeable)
        make_read_only(path);
    record_local_copy(session, options.shareto.value_or(""), file_of(options), path, reply);
    return reply.code;
}

int branch_file(console_session& session, const command_options& options)
{
    console_message reply;
    const int result = exchange(session, wire::BranchFile, options, reply);
    if (result < 0)
        return result;
    if (reply.code != wire::Success)
        print_error_line(reply.code);
    else
        console_print("Branched file %s\n", file_of(options).c_str());
    return reply.code;
}

int delete_item(console_session& session, const command_options& options)
{
    if (names_no_file(options)) {
        console_print("Nothing deleted: the -file value names no file.\n");
        return -1;
    }
    console_message reply;
    const int result = exchange(session, wire::Delete, options, reply);
    if (result < 0)
        return result;
    if (reply.code != wire::Success) {
        print_error_line(reply.code);
        return reply.code;
    }
    project_node* node = project_in_tree(session, project_of(options));
    if (options.file) {
        console_print("File successfully deleted.\n");
        if (node)
            remove_file(*node, last_path_part(file_of(options)));
    } else {
        console_print("Project successfully deleted.\n");
        if (node)
            remove_project(*node);
    }
    return reply.code;
}

int rename_item(console_session& session, const command_options& options)
{
    if (names_no_file(options)) {
        console_print("Nothing renamed: the -file value names no file.\n");
        return -1;
    }
    console_message reply;
    const int result = exchange(session, wire::Rename, options, reply);
    if (result < 0)
        return result;
    if (reply.code != wire::Success) {
        print_error_line(reply.code);
        return reply.code;
    }
    console_print("File successfully renamed.\n");
    const std::string new_name = options.newname.value_or("");
    project_node* node = project_in_tree(session, project_of(options));
    if (!node || new_name.empty())
        return reply.code;
    if (options.file) {
        if (file_entry* entry = find_file_entry(*node, last_path_part(file_of(options))))
            entry->name = new_name;
    } else if (node->parent) {
        node->name = new_name;
    }
    return reply.code;
}

int add_label(console_session& session, const command_options& options)
{
    console_message reply;
    const int result = exchange(session, wire::AddLabel, options, reply);
    if (result < 0)
        return result;
    if (reply.code != wire::Success) {
        print_error_line(reply.code);
        return reply.code;
    }
    const bool with_file = options.file && !options.file->empty();
    if (with_file) {
        console_message info;
        if (exchange(session, wire::GetFileInfo, as_command(options, wire::GetFileInfo), info) >= 0 &&
            info.code == wire::FileInfo)
            if (file_entry* entry = entry_in_tree(session, project_of(options), file_of(options)))
                update_from_file_info(*entry, info);
    }
    console_print("Added label %s to %s/%s\n", options.label.value_or("").c_str(),
                  project_of(options).c_str(), with_file ? file_of(options).c_str() : " ");
    return reply.code;
}
