#include "required_options.h"

#include "client_command.h"
#include "wire_codes.h"

#include <cstdio>

namespace {

constexpr const char* file_message =
    "The %s command requires valid -server, -name, -password, -project, -file, and -database or "
    "-alias parameters.\n";

enum requirement : unsigned {
    need_base = 1, need_project = 2, need_file = 4, need_workdir = 8, need_label = 16,
    need_newname = 32, need_shareto = 64,
};

struct requirement_row {
    unsigned needs;
    const char* message;
};

requirement_row requirements_of(int number)
{
    switch (number) {
    case wire::GetProjectTree:
    case wire::Interactive:
        return {need_base, "The %s command requires valid -server, -name, -password, and "
                           "-database or -alias parameters.\n"};
    case wire::GetFileList:
    case wire::CreateProject:
    case wire::GetProject:
    case wire::Delete:
    case wire::CheckOutProject:
    case command_check_in_project:
    case command_undo_project_check_out:
    case command_branch_project:
        return {need_base | need_project,
                "The %s command requires valid -server, -name, -password, -project, and "
                "-database or -alias parameters.\n"};
    case wire::GetFile:
    case wire::AddFile:
    case command_check_out_file:
    case wire::CheckInFile:
    case command_undo_check_out:
    case wire::GetFileHistory:
    case wire::GetFileInfo:
    case wire::BranchFile:
        return {need_base | need_project | need_file, file_message};
    case command_add_folder:
        return {need_base | need_project | need_workdir,
                "The %s command requires valid -server, -name, -password, -project, -workdir, "
                "and -database or -alias parameters.\n"};
    case wire::AddLabel:
        return {need_base | need_project | need_label,
                "The %s command requires valid -server, -name, -password, -project, -label, and "
                "-database or -alias parameters.\n"};
    // Rename takes -file when a file is renamed and none when the project is; the message
    // names it because it is the usual case.
    case wire::Rename:
        return {need_base | need_project | need_newname,
                "The %s command requires valid -server, -name, -password, -project, -file, "
                "-newname, and -database or -alias parameters.\n"};
    case wire::ShareFile:
        return {need_base | need_project | need_file | need_shareto,
                "The %s command requires valid -server, -name, -password, -project, -file, "
                "-shareto, and -database or -alias parameters.\n"};
    case wire::ShareProject:
        return {need_base | need_project | need_shareto,
                "The %s command requires valid -server, -name, -password, -project, -shareto, "
                "and -database or -alias parameters.\n"};
    default:
        return {0, nullptr};
    }
}

bool present(const opt_text& value)
{
    return value && !value->empty();
}

std::string format_message(const char* format, const std::string& argument)
{
    const int size = std::snprintf(nullptr, 0, format, argument.c_str());
    std::string text(static_cast<std::size_t>(size), '\0');
    std::snprintf(text.data(), text.size() + 1, format, argument.c_str());
    return text;
}

}  // namespace

bool valid_port(long port)
{
    return port > 0 && port <= 65535;
}

std::string required_options_message(const command_options& options)
{
    const bool server = present(options.host) && valid_port(options.port);
    if (options.command == command_get_databases)
        return server ? std::string()
                      : format_message("The %s command requires a valid -server parameter.\n",
                                       options.command_name);
    const requirement_row row = requirements_of(options.command);
    if (!row.message) {
        if (options.command_text.empty())
            return "No Telvane command was entered.  Use the -command option to specify a "
                   "command.\n";
        return format_message("The Telvane command \"%s\" was not recognized.\n",
                              options.command_text);
    }
    const bool base = server && present(options.user) && present(options.password) &&
                      (present(options.database) || present(options.alias));
    const bool ok = base && (!(row.needs & need_project) || present(options.project)) &&
                    (!(row.needs & need_file) || present(options.file)) &&
                    (!(row.needs & need_workdir) || present(options.workdir)) &&
                    (!(row.needs & need_label) || present(options.label)) &&
                    (!(row.needs & need_newname) || present(options.newname)) &&
                    (!(row.needs & need_shareto) || present(options.shareto));
    return ok ? std::string() : format_message(row.message, options.command_name);
}

std::string file_required_message(const command_options& options)
{
    return format_message(file_message, options.command_name);
}
