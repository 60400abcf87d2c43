#include "command_dispatch.h"

#include "client_command.h"
#include "console_print.h"
#include "file_handlers.h"
#include "project_handlers.h"
#include "query_handlers.h"
#include "wire_codes.h"

namespace {

bool is_file_command(int number)
{
    switch (number) {
    case command_check_out_file:
    case command_undo_check_out:
    case wire::AddFile:
    case wire::GetFile:
    case wire::CheckInFile:
    case wire::ShareFile:
    case wire::BranchFile:
    case wire::GetFileInfo:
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

// The queries print the reply they expect; the other commands print lines of their own.
handler_call call_of(int number, project_tree tree)
{
    switch (number) {
    case wire::GetProjectTree: return {wire::ProjectTree, reply_output::printed, tree};
    case wire::GetFileList: return {wire::FileList, reply_output::printed, tree};
    case wire::GetFileHistory: return {wire::FileHistory, reply_output::printed, tree};
    case wire::GetFileInfo: return {wire::FileInfo, reply_output::printed, tree};
    default: return {0, reply_output::silent, tree};
    }
}

}  // namespace

int run_handler(console_session& session, command_options& options, const handler_call& call)
{
    switch (options.command) {
    case wire::GetFile: return get_file(session, options, file_placing::at_once);
    case wire::AddFile: return add_file(session, options);
    case command_check_out_file: return check_out_file(session, options);
    case wire::CheckInFile: return check_in_file(session, options);
    case command_undo_check_out: return undo_check_out(session, options);
    case wire::AddLabel: return add_label(session, options);
    case wire::GetProject: return get_project(session, options, call.tree);
    case wire::Delete: return delete_item(session, options);
    case wire::Rename: return rename_item(session, options);
    case wire::ShareFile: return share_file(session, options);
    case wire::BranchFile: return branch_file(session, options);
    case command_add_folder: return add_folder(session, options);
    case command_check_in_project:
    case command_undo_project_check_out:
    case command_branch_project:
    case wire::CheckOutProject:
        return walk_project(session, options, call.tree);
    case wire::ShareProject: return share_project(session, options);
    case wire::GetProjectTree: {
        command_options tree_options = options;
        if (!tree_options.project)
            tree_options.project = "$/";
        return get_project_tree(session, tree_options, call.output);
    }
    case wire::GetFileList:
    case wire::GetFileHistory:
    case wire::GetFileInfo:
        return query(session, options, call.expected, call.output);
    case wire::CreateProject:
        return create_project(session, options);
    default:
        console_print("Command %d (\"%s\") not recognized as valid TVN command\n", options.command,
                      options.command_text.c_str());
        return -1;
    }
}

int run_command(console_session& session, command_options& options, project_tree tree)
{
    const handler_call call = call_of(options.command, tree);
    // A Delete given -file deletes files, even when the value is empty (the handler then
    // refuses) rather than the project.
    const bool per_file = is_file_command(options.command) || options.command == wire::Delete;
    if (!per_file || !options.file)
        return run_handler(session, options, call);
    // Each item of a comma list runs on its own, in order; the last one's result is the result.
    const std::string list = *options.file;
    int result = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        command_options item = options;
        item.file = without_leading_blanks(list.substr(start, comma - start));
        result = run_handler(session, item, call);
        if (comma == std::string::npos)
            return result;
        start = comma + 1;
    }
}
