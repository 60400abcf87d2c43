#include "command_dispatch.h"

#include "console_print.h"
#include "file_handlers.h"
#include "interactive_prompt.h"
#include "project_handlers.h"
#include "query_handlers.h"

#include <iostream>

namespace {

bool is_file_command(int number)
{
    switch (number) {
    case 2: case 3: case 104: case 105: case 110: case 116: case 121: case 112:
        return true;
    default:
        return false;
    }
}

std::string without_leading_blanks(const std::string& item)
{
    const std::size_t first = item.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : item.substr(first);
}

int expected_reply(int number)
{
    switch (number) {
    case 101: return 201;
    case 102: return 202;
    case 108: return 204;
    case 112: return 205;
    default: return 0;
    }
}

}  // namespace

int run_handler(console_session& session, command_options& options, int expected, bool print,
                bool tree_loaded)
{
    switch (options.command) {
    case 126: return interactive_prompt(session, options, std::cin);
    case 105: return get_file(session, options);
    case 104: return add_file(session, options);
    case 2: return check_out_file(session, options);
    case 110: return check_in_file(session, options);
    case 3: return undo_check_out(session, options);
    case 109: return add_label(session, options);
    case 111: return get_project(session, options, tree_loaded);
    case 113: return delete_item(session, options);
    case 114: return rename_item(session, options);
    case 116: return share_file(session, options);
    case 121: return branch_file(session, options);
    case 4: return add_folder(session, options);
    case 5: case 6: case 7: case 115: return walk_project(session, options, tree_loaded);
    case 125: return share_project(session, options);
    case 101: {
        command_options tree_options = options;
        if (!tree_options.project)
            tree_options.project = "$/";
        return get_project_tree(session, tree_options, print);
    }
    case 102:
    case 108:
    case 112:
        return query(session, options, expected, print);
    case 103:
        return create_project(session, options);
    default:
        console_print("Command %d (\"%s\") not recognized as valid TVN command\n", options.command,
                      options.command_text.c_str());
        return -1;
    }
}

int run_command(console_session& session, command_options& options, bool tree_loaded)
{
    const int expected = expected_reply(options.command);
    const bool print = expected != 0;
    // A Delete given -file deletes files, even when the value is empty (the handler then
    // refuses) rather than the project.
    const bool per_file = is_file_command(options.command) || options.command == 113;
    if (!per_file || !options.file)
        return run_handler(session, options, expected, print, tree_loaded);
    // Each item of a comma list runs on its own, in order; the last one's result is the result.
    const std::string list = *options.file;
    int result = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        command_options item = options;
        item.file = without_leading_blanks(list.substr(start, comma - start));
        result = run_handler(session, item, expected, print, tree_loaded);
        if (comma == std::string::npos)
            return result;
        start = comma + 1;
    }
}
