#include "project_handlers.h"

#include "client_command.h"
#include "console_print.h"
#include "console_wire.h"
#include "file_handlers.h"
#include "handler_support.h"
#include "local_files.h"
#include "query_handlers.h"
#include "text_compare.h"
#include "platform/file_attributes.h"
#include "platform/safe_join.h"
#include "wire_codes.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace {

int run_file_handler(console_session& session, const command_options& options)
{
    switch (options.command) {
    case wire::CheckOutProject: return check_out_file(session, options);
    case command_undo_project_check_out: return undo_check_out(session, options);
    case command_check_in_project: return check_in_file(session, options);
    case command_branch_project: return branch_file(session, options);
    default: return get_file(session, options, file_placing::staged);
    }
}

std::string sub_path(const std::string& project, const std::string& name)
{
    return project.ends_with('/') ? project + name : project + '/' + name;
}

// A name from the server that would land outside the working folder is never used.
void print_refused(const std::string& project, const std::string& name)
{
    console_print("Refused file from server outside the working folder: %s/%s\n",
                  project.c_str(), name.c_str());
}

// Received files placed together (see platform::DurableBatch).
constexpr std::size_t staged_batch = 256;

// Places the staged files; -1 with a message when that failed.
int place_staged(console_session& session)
{
    if (session.received_files.PlaceStaged())
        return 0;
    console_print("Could not write the received files to disk.  Error Num=%d\n", errno);
    return -1;
}

// Nesting deeper than any real project tree is a damaged or hostile answer.
constexpr int deepest_walk = 256;

struct walk_outcome {
    int result = 0;
    bool refused = false;
};

// Steps 3 to 5 of a walk, for one project and its working folder.
void walk_level(console_session& session, const command_options& options, int depth,
                walk_outcome& outcome)
{
    const std::string project = options.project.value_or("$/");
    command_options list = as_command(options, wire::GetFileList);
    list.file.reset();
    if (const int listed = query(session, list, wire::FileList, reply_output::silent);
        listed < 0) {
        outcome.result = listed;
        return;
    }
    project_node* node = project_in_tree(session, project);
    if (!node) {
        outcome.result = -1;
        return;
    }
    // Names are taken first: the handlers may add entries to the list being walked.
    std::vector<std::string> files;
    for (const auto& entry : node->files) {
        if (!platform::IsSafeComponent(entry->name)) {
            print_refused(project, entry->name);
            outcome.refused = true;
        } else if (options.command != command_check_in_project ||
                   (entry->locked_by &&
                    equals_nocase(*entry->locked_by, options.user.value_or("")))) {
            files.push_back(entry->name);
        }
    }
    for (const std::string& file : files) {
        command_options one = options;
        one.file = file;
        outcome.result = run_file_handler(session, one);
    }
    // The files of a get are placed once the folder has them all.
    if (place_staged(session) != 0)
        outcome.result = -1;
    if (!options.recursive || depth > deepest_walk)
        return;
    std::vector<std::string> subprojects;
    for (const auto& sub : node->subprojects)
        if (!sub->cloak)
            subprojects.push_back(sub->name);
    for (const std::string& name : subprojects) {
        const std::optional<std::string> folder = platform::SafeJoin(*options.workdir, name);
        if (!folder) {
            print_refused(project, name);
            outcome.refused = true;
            continue;
        }
        command_options deeper = options;
        deeper.project = sub_path(project, name);
        deeper.workdir = folder;
        if (enter_folder(session, *deeper.workdir) != 0)
            continue;
        walk_level(session, deeper, depth + 1, outcome);
    }
}

// Where a streamed file goes: the folders below the base named by the reply's project relative
// to `top`, each one path component. None when the project lies outside `top`.
std::optional<std::vector<std::string>> relative_folders(const std::string& reply_project,
                                                         const std::string& top)
{
    std::vector<std::string> folders;
    if (equals_nocase(reply_project, top))
        return folders;
    const std::string prefix = top.ends_with('/') ? top : top + '/';
    if (!starts_with_nocase(reply_project, prefix))
        return std::nullopt;
    std::string_view rest = std::string_view(reply_project).substr(prefix.size());
    for (;;) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        if (!platform::IsSafeComponent(name))
            return std::nullopt;
        folders.emplace_back(name);
        if (slash == std::string_view::npos)
            return folders;
        rest = rest.substr(slash + 1);
    }
}

struct stream_texts {
    int code;
    std::string top;  // the project the received files must lie under
    const char* verbose_line;
    const char* finished;
};

// Places one File reply of a stream; the body is consumed in every case. -1 when the connection
// failed, else 0; a refused name sets `refused`.
int place_streamed_file(console_session& session, const command_options& options,
                        const console_message& reply, const std::string& base,
                        const stream_texts& texts, bool& refused)
{
    const std::string project = find_header(reply.headers.view(), "Project").value_or("");
    const std::string file = find_header(reply.headers.view(), "File").value_or("");
    const std::optional<std::vector<std::string>> folders = relative_folders(project, texts.top);
    if (!folders || !platform::IsSafeComponent(file)) {
        print_refused(project, file);
        refused = true;
        return drop_body(session.connection, reply);
    }
    session.current_folder = base;
    for (const std::string& folder : *folders)
        if (enter_folder(session, folder) != 0)
            return drop_body(session.connection, reply);
    if (options.verbose)
        console_print(texts.verbose_line, session.current_folder.c_str(), '/', file.c_str());
    const std::string path = local_path(session, file);
    std::string written_at;
    if (const int written = receive_body_staged(session.connection, reply, path, options,
                                                session.received_files, written_at);
        written != 0)
        return written == body_not_written ? 0 : -1;
    if (!options.writeable)
        make_read_only(written_at);
    // The staged copy is the file that will be in place: its time is the one recorded.
    record_local_copy(session, project, file, written_at, reply);
    // A bounded batch: fewer flushes, and never a whole project of files waiting in temporary
    // names.
    if (session.received_files.StagedCount() >= staged_batch)
        return place_staged(session);
    return 0;
}

int stream(console_session& session, const command_options& options, const stream_texts& texts)
{
    if (options.workdir && enter_folder(session, *options.workdir) != 0)
        return -1;
    const std::string base = session.current_folder;
    console_message request;
    build_request(texts.code, options, request);
    if (send_message(session.connection, request, options) < 0)
        return -1;
    console_message reply;
    int last = 0;
    bool refused = false;
    for (;;) {
        if (receive_head(session.connection, reply) != 0) {
            place_staged(session);
            print_error_line(last);
            return -1;
        }
        last = reply.code;
        if (reply.code != wire::File)
            break;
        if (place_streamed_file(session, options, reply, base, texts, refused) != 0) {
            // What arrived whole is still put in place.
            place_staged(session);
            print_error_line(last);
            return -1;
        }
    }
    if (place_staged(session) != 0 || receive_body(session.connection, reply) != 0)
        return -1;
    if (reply.code == wire::Success)
        console_print("%s", texts.finished);
    else
        print_error_line(reply.code);
    return refused ? -1 : reply.code;
}

}  // namespace

int walk_project(console_session& session, const command_options& options, project_tree tree)
{
    // A project made since the state was saved is not in it: the server's tree tells.
    if (tree == project_tree::stale || !project_in_tree(session, options.project.value_or("$/"))) {
        const command_options request = as_command(options, wire::GetProjectTree);
        if (const int result = get_project_tree(session, request, reply_output::silent);
            result < 0)
            return result;
    }
    command_options walk = options;
    if (!walk.workdir)
        walk.workdir = session.current_folder;
    if (enter_folder(session, *walk.workdir) != 0)
        return -1;
    walk.workdir = session.current_folder;
    walk_outcome outcome;
    walk_level(session, walk, 0, outcome);
    return outcome.refused ? -1 : outcome.result;
}

int get_project(console_session& session, const command_options& options, project_tree tree)
{
    command_options get = options;
    if (get.label && !get.skipwritable)
        get.nocache = 1;
    if (!get.nocache)
        return walk_project(session, get, tree);
    return stream(session, get,
                  {wire::GetProject, get.project.value_or("$/"), "Got file: %s%c%s\n",
                   "Finished retrieving project files.\n"});
}

int share_project(console_session& session, const command_options& options)
{
    return stream(session, options,
                  {wire::ShareProject, options.shareto.value_or("$/"), "Shared file: %s%c%s\n",
                   options.branch ? "Finished sharing and branching project files.\n"
                                  : "Finished sharing project files.\n"});
}

int add_folder(console_session& session, const command_options& options)
{
    const std::string folder = options.workdir.value_or("");
    if (!platform::IsFolder(folder)) {
        console_print("Could not open working directory: %s\n", folder.c_str());
        return -1;
    }
    if (create_project(session, as_command(options, wire::CreateProject)) < 0)
        return -1;
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) {
        console_print("Could not open working directory: %s\n", folder.c_str());
        return -1;
    }
    std::vector<std::string> names;
    while (const dirent* item = ::readdir(listing))
        if (std::string_view(item->d_name) != "." && std::string_view(item->d_name) != "..")
            names.emplace_back(item->d_name);
    ::closedir(listing);
    // Name order, so that a run is the same on every file system.
    std::sort(names.begin(), names.end());
    int result = 0;
    for (const std::string& name : names) {
        const std::string path = folder + '/' + name;
        struct stat info {};
        // Symbolic links are not followed: one pointing back up would add for ever, one pointing
        // elsewhere would add files from outside the folder.
        if (::lstat(path.c_str(), &info) != 0)
            continue;
        if (S_ISREG(info.st_mode)) {
            command_options one = as_command(options, wire::AddFile);
            one.file = name;
            result = add_file(session, one);
        } else if (S_ISDIR(info.st_mode) && options.recursive) {
            command_options deeper = options;
            deeper.project = sub_path(options.project.value_or("$/"), name);
            deeper.workdir = path;
            result = add_folder(session, deeper);
        }
    }
    return result;
}
