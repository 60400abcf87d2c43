#include "query_handlers.h"

#include "console_login.h"
#include "console_print.h"
#include "console_wire.h"
#include "handler_support.h"
#include "wire_codes.h"

int get_databases(console_session& session)
{
    console_message challenge;
    if (const int result = receive_challenge(session, challenge); result < 0)
        return result;
    if (challenge.code != wire::Challenge) {
        print_error_line(challenge.code);
        return challenge.code;
    }
    print_body(challenge.body);
    return challenge.code;
}

int get_project_tree(console_session& session, const command_options& options,
                     reply_output output)
{
    const std::string asked = options.project.value_or("$/");
    command_options request = options;
    const bool whole_tree = !session.tree || session.tree->subprojects.empty();
    if (whole_tree) {
        request.project = "$/";
        session.tree = new_root();
    }
    if (options.verbose)
        console_print("Downloading project tree for %s\n", asked.c_str());
    console_message reply;
    const int result = exchange(session, wire::GetProjectTree, request, reply);
    // Only a ProjectTree answer describes the tree; an error text must not become projects.
    if (result < 0 || reply.code != wire::ProjectTree || reply.body.empty()) {
        print_error_line(reply.code);
        return result < 0 ? result : reply.code;
    }
    // The server listed the asked project, so a tree that did not know it yet learns it.
    project_node* node = whole_tree ? session.tree.get() : find_or_add_project(*session.tree, asked);
    if (node)
        merge_project_tree(reply.body, *node);
    if (whole_tree)
        node = find_project(*session.tree, asked);
    if (!node) {
        console_print("No such project: %s\n", asked.c_str());
        return 0;
    }
    if (output == reply_output::printed) {
        console_print("Printing Tree for: %s\n", asked.c_str());
        print_tree(*node);
    }
    return reply.code;
}

namespace {

void update_tree(console_session& session, const command_options& options,
                 const console_message& reply)
{
    const std::string project = options.project.value_or("$/");
    if (options.command == wire::GetFileList) {
        if (project_node* node = project_in_tree(session, project))
            merge_file_list(*node, reply.body);
    } else if (options.command == wire::GetFileInfo) {
        if (file_entry* entry = entry_in_tree(session, project, options.file.value_or("")))
            update_from_file_info(*entry, reply);
    }
}

}  // namespace

int query(console_session& session, const command_options& options, int expected,
          reply_output output)
{
    console_message reply;
    const int result = exchange(session, options.command, options, reply);
    if (result < 0)
        return result;
    if (reply.code != expected) {
        print_error_line(reply.code);
        return reply.code;
    }
    update_tree(session, options, reply);
    if (output == reply_output::printed) {
        const std::string_view headers = reply.headers.view();
        if (std::optional<std::string> value = find_header(headers, "Version"))
            console_print("Version: %s\n", value->c_str());
        if (std::optional<std::string> value = find_header(headers, "Date"))
            console_print("Remote Date: %s\n", value->c_str());
        if (std::optional<std::string> value = find_header(headers, "Locked-By"))
            console_print("Locked By: %s\n", value->c_str());
        if (!reply.body.empty())
            print_body(reply.body);
    }
    return reply.code;
}

int create_project(console_session& session, const command_options& options)
{
    command_options request = options;
    request.command = wire::CreateProject;
    console_message reply;
    const int result = exchange(session, wire::CreateProject, request, reply);
    if (result < 0)
        return result;
    const std::string project = options.project.value_or("$/");
    if (reply.code == wire::Success) {
        console_print("Project successfully created: %s\n", project.c_str());
        if (session.tree)
            find_project(*session.tree, project);
    } else if (reply.code == wire::FileOrProjectAlreadyExists) {
        console_print("Project not created:  Already Exists\n");
    } else {
        print_error_line(reply.code);
    }
    return reply.code;
}
