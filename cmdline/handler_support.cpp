#include "handler_support.h"

#include "code_names.h"
#include "console_print.h"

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
    const std::size_t cut = file.find_last_of("/\\");
    return find_file(session.tree.get(), project,
                     cut == std::string::npos ? file : file.substr(cut + 1));
}
