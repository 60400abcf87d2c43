#include "project_handlers.h"

#include "console_print.h"
#include "console_wire.h"
#include "file_handlers.h"
#include "handler_support.h"
#include "local_files.h"
#include "query_handlers.h"
#include "text_compare.h"
#include "platform/file_attributes.h"
#include "platform/safe_join.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace {

int run_file_handler(console_session& session, const command_options& options)
{
    switch (options.command) {
    case 115: return check_out_file(session, options);
    case 6: return undo_check_out(session, options);
    case 5: return check_in_file(session, options);
    case 7: return branch_file(session, options);
    default: return get_file(session, options);
    }
}

std::string sub_path(const std::string& project, const std::string& name)
{
    return project.ends_with('/') ? project + name : project + '/' + name;
}

// Steps 3 to 5 of a walk, for one project and its working folder.
int walk_level(console_session& session, const command_options& options, int depth)
{
    const std::string project = options.project.value_or("$/");
    command_options list = as_command(options, 102);
    list.file.reset();
    if (const int listed = query(session, list, 202, false); listed < 0)
        return listed;
    project_node* node = project_in_tree(session, project);
    if (!node)
        return -1;
    int result = 0;
    // Names are taken first: the handlers may add entries to the list being walked.
    std::vector<std::string> files;
    for (const auto& entry : node->files)
        if (options.command != 5 ||
            (entry->locked_by && equals_nocase(*entry->locked_by, options.user.value_or(""))))
            files.push_back(entry->name);
    for (const std::string& file : files) {
        command_options one = options;
        one.file = file;
        result = run_file_handler(session, one);
    }
    if (!options.recursive || depth > 256)
        return result;
    std::vector<std::string> subprojects;
    for (const auto& sub : node->subprojects)
        if (!sub->cloak)
            subprojects.push_back(sub->name);
    for (const std::string& name : subprojects) {
        command_options deeper = options;
        deeper.project = sub_path(project, name);
        deeper.workdir = *options.workdir + '/' + name;
        if (enter_folder(session, *deeper.workdir) != 0)
            continue;
        result = walk_level(session, deeper, depth + 1);
    }
    return result;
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
// failed, else 0.
int place_streamed_file(console_session& session, const command_options& options,
                        const console_message& reply, const std::string& base,
                        const stream_texts& texts)
{
    const std::string project = find_header(reply.headers.view(), "Project").value_or("");
    const std::string file = find_header(reply.headers.view(), "File").value_or("");
    const std::optional<std::vector<std::string>> folders = relative_folders(project, texts.top);
    if (!folders || !platform::IsSafeComponent(file)) {
        // A name from the server that would land outside the working folder is not written.
        console_print("Refused file from server outside the working folder: %s/%s\n",
                      project.c_str(), file.c_str());
        return drop_body(session.connection, reply);
    }
    session.current_folder = base;
    for (const std::string& folder : *folders)
        if (enter_folder(session, folder) != 0)
            return drop_body(session.connection, reply);
    if (options.verbose)
        console_print(texts.verbose_line, session.current_folder.c_str(), '/', file.c_str());
    const std::string path = local_path(session, file);
    if (const int written = receive_body_to_path(session.connection, reply, path, options);
        written != 0)
        return written == body_not_written ? 0 : -1;
    if (!options.writeable)
        make_read_only(path);
    record_local_copy(session, project, file, path, reply);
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
    for (;;) {
        if (receive_head(session.connection, reply) != 0) {
            print_error_line(last);
            return -1;
        }
        last = reply.code;
        if (reply.code != 203)
            break;
        if (place_streamed_file(session, options, reply, base, texts) != 0) {
            print_error_line(last);
            return -1;
        }
    }
    if (receive_body(session.connection, reply) != 0)
        return -1;
    if (reply.code == 300)
        console_print("%s", texts.finished);
    else
        print_error_line(reply.code);
    return reply.code;
}

}  // namespace

int walk_project(console_session& session, const command_options& options, bool tree_loaded)
{
    // A project made since the state was saved is not in it: the server's tree tells.
    if (!tree_loaded || !project_in_tree(session, options.project.value_or("$/"))) {
        command_options tree = as_command(options, 101);
        if (const int result = get_project_tree(session, tree, false); result < 0)
            return result;
    }
    command_options walk = options;
    if (!walk.workdir)
        walk.workdir = session.current_folder;
    if (enter_folder(session, *walk.workdir) != 0)
        return -1;
    walk.workdir = session.current_folder;
    return walk_level(session, walk, 0);
}

int get_project(console_session& session, const command_options& options, bool tree_loaded)
{
    command_options get = options;
    if (get.label && !get.skipwritable)
        get.nocache = 1;
    if (!get.nocache)
        return walk_project(session, get, tree_loaded);
    return stream(session, get,
                  {111, get.project.value_or("$/"), "Got file: %s%c%s\n",
                   "Finished retrieving project files.\n"});
}

int share_project(console_session& session, const command_options& options)
{
    return stream(session, options,
                  {125, options.shareto.value_or("$/"), "Shared file: %s%c%s\n",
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
    if (create_project(session, as_command(options, 103)) < 0)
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
            command_options one = as_command(options, 104);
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
