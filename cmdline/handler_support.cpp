#include "handler_support.h"

#include "code_names.h"
#include "console_print.h"
#include "console_time.h"
#include "console_wire.h"
#include "local_files.h"

command_options as_command(const command_options& options, int number)
{
    command_options copy = options;
    copy.command = number;
    copy.command_name = code_name(number);
    return copy;
}

void print_error_line(int code)
{
    console_print("Error:  Server response = %d %s\n", code, code_name(code));
}

void print_body(const std::string& body)
{
    console_print("%.*s\n", static_cast<int>(body.size()), body.data());
}

project_node* project_in_tree(console_session& session, const std::string& project)
{
    return session.tree ? find_project(*session.tree, project) : nullptr;
}

file_entry* entry_in_tree(console_session& session, const std::string& project,
                          const std::string& file)
{
    return find_file(session.tree.get(), project, last_path_part(file));
}

int reply_version(const console_message& reply)
{
    return static_cast<int>(header_int(reply.headers.view(), "Version"));
}

file_entry* record_local_copy(console_session& session, const std::string& project,
                              const std::string& file, const std::string& path,
                              const console_message& reply)
{
    file_entry* entry = entry_in_tree(session, project, file);
    if (entry) {
        entry->local_time = local_file_time(path);
        entry->local_version = reply_version(reply);
    }
    return entry;
}

file_entry* existing_entry(console_session& session, const std::string& project,
                           const std::string& file)
{
    project_node* node = project_in_tree(session, project);
    return node ? find_file_entry(*node, last_path_part(file)) : nullptr;
}

void update_from_file_info(file_entry& entry, const console_message& info)
{
    const std::string_view headers = info.headers.view();
    if (std::optional<std::string> date = find_header(headers, "Date"))
        entry.listed_date = parse_reply_date(*date);
    if (find_header(headers, "Version"))
        entry.listed_version = static_cast<int>(header_int(headers, "Version"));
    entry.locked_by = find_header(headers, "Locked-By");
}
