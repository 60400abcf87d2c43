#include "command_table.h"

#include "text_compare.h"

#include <cstdio>
#include <iterator>

namespace {

struct command_row {
    const char* word;
    int number;
};

// Matching takes the first word of which the text is a leading part: "Get" is GetDatabases and
// "GetProject" is GetProject, not GetProjectTree.
constexpr command_row command_rows[] = {
    {"GetDatabases", 1},    {"Interactive", 126},    {"GetFile", 105},
    {"GetFileList", 102},   {"CreateProject", 103},  {"AddFile", 104},
    {"CheckOutFile", 2},    {"CheckInFile", 110},    {"UndoCheckOut", 3},
    {"GetFileHistory", 108}, {"AddLabel", 109},      {"GetProject", 111},
    {"GetProjectTree", 101}, {"Delete", 113},        {"Rename", 114},
    {"GetFileInfo", 112},   {"ShareFile", 116},      {"BranchFile", 121},
    {"AddFolder", 4},       {"CheckInProject", 5},   {"CheckOutProject", 115},
    {"UndoProjectCheckOut", 6}, {"BranchProject", 7}, {"ShareProject", 125},
};

constexpr interactive_word interactive_words[] = {
    {"CreateProject", 103, 0, false},   {"AddFile", 104, 0, false},
    {"AddFolder", 4, 0, false},         {"GetFile", 105, 0, false},
    {"UndoCheckOut", 3, 0, false},      {"UndoProjectCheckOut", 6, 0, false},
    {"CheckOutProject", 115, 0, false}, {"CheckInFile", 110, 0, false},
    {"CheckInProject", 5, 0, false},    {"RenameFile", 114, 0, false},
    {"GetProject", 111, 0, false},      {"ShareFile", 116, 0, false},
    {"ShareProject", 125, 0, false},    {"BranchFile", 121, 0, false},
    {"BranchProject", 7, 0, false},     {"AddLabel", 109, 0, false},
    {"CheckOutFile", 2, 0, false},      {"DeleteFile", 113, 0, false},
    {"GetProjectTree", 101, 201, true}, {"GetFileList", 102, 202, true},
    {"GetFileHistory", 108, 204, true}, {"GetFileInfo", 112, 205, true},
};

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
    case 101:
    case 126:
        return {need_base, "The %s command requires valid -server, -name, -password, and "
                           "-database or -alias parameters.\n"};
    case 102: case 103: case 111: case 113: case 115: case 5: case 6: case 7:
        return {need_base | need_project,
                "The %s command requires valid -server, -name, -password, -project, and "
                "-database or -alias parameters.\n"};
    case 105: case 104: case 2: case 110: case 3: case 108: case 112: case 121:
        return {need_base | need_project | need_file, file_message};
    case 4:
        return {need_base | need_project | need_workdir,
                "The %s command requires valid -server, -name, -password, -project, -workdir, "
                "and -database or -alias parameters.\n"};
    case 109:
        return {need_base | need_project | need_label,
                "The %s command requires valid -server, -name, -password, -project, -label, and "
                "-database or -alias parameters.\n"};
    // Rename takes -file when a file is renamed and none when the project is; the message
    // names it because it is the usual case.
    case 114:
        return {need_base | need_project | need_newname,
                "The %s command requires valid -server, -name, -password, -project, -file, "
                "-newname, and -database or -alias parameters.\n"};
    case 116:
        return {need_base | need_project | need_file | need_shareto,
                "The %s command requires valid -server, -name, -password, -project, -file, "
                "-shareto, and -database or -alias parameters.\n"};
    case 125:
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

int command_number(const std::string& text)
{
    for (const command_row& row : command_rows)
        if (is_leading_part_nocase(text, row.word))
            return row.number;
    return 0;
}

const interactive_word* find_interactive_word(const std::string& word)
{
    for (const interactive_word& row : interactive_words)
        if (equals_nocase(word, row.word))
            return &row;
    return nullptr;
}

bool valid_port(long port)
{
    return port > 0 && port <= 65535;
}

std::string required_options_message(const command_options& options)
{
    const bool server = present(options.host) && valid_port(options.port);
    if (options.command == 1)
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
