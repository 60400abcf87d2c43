#include "command_options.h"

#include "code_names.h"
#include "command_table.h"
#include "text_compare.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iterator>

namespace {

enum option_id {
    opt_command, opt_eol, opt_server, opt_oldreturncodes, opt_database, opt_alias, opt_name,
    opt_password, opt_project, opt_file, opt_revision, opt_log, opt_workdir, opt_tvnhome,
    opt_label, opt_newname, opt_recursive, opt_verbose, opt_permanent, opt_nocompression,
    opt_nocache, opt_writeable, opt_shareto, opt_branch, opt_skipwritable, opt_time,
};

struct option_row {
    const char* name;
    option_id id;
    bool valued;
};

// Matching takes the first row of which the argument is a leading part, so this order decides
// what a shortened option means (-p is -password, not -project; a lone - is -command).
constexpr option_row option_rows[] = {
    {"-command", opt_command, true},      {"-eol", opt_eol, true},
    {"-server", opt_server, true},        {"-oldreturncodes", opt_oldreturncodes, false},
    {"-database", opt_database, true},    {"-alias", opt_alias, true},
    {"-name", opt_name, true},            {"-password", opt_password, true},
    {"-project", opt_project, true},      {"-file", opt_file, true},
    {"-revision", opt_revision, true},    {"-log", opt_log, true},
    {"-workdir", opt_workdir, true},      {"-tvnhome", opt_tvnhome, true},
    {"-label", opt_label, true},          {"-newname", opt_newname, true},
    {"-recursive", opt_recursive, false}, {"-verbose", opt_verbose, false},
    {"-permanent", opt_permanent, false}, {"-nocompression", opt_nocompression, false},
    {"-nocache", opt_nocache, false},     {"-writeable", opt_writeable, false},
    {"-shareto", opt_shareto, true},      {"-branch", opt_branch, false},
    {"-skipwritable", opt_skipwritable, false}, {"-time", opt_time, true},
};

const option_row* match_option(const std::string& argument)
{
    for (const option_row& row : option_rows)
        if (is_leading_part_nocase(argument, row.name))
            return &row;
    return nullptr;
}

// Walks the arguments as the parser reads them: `on_switch(id)` for each switch, and
// `on_value(id, index)` for each valued option whose next argument is its value.
template <typename Switch, typename Value>
void walk_arguments(const std::vector<std::string>& args, Switch on_switch, Value on_value)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const option_row* row = match_option(args[i]);
        if (!row)
            continue;
        if (!row->valued) {
            on_switch(row->id);
            continue;
        }
        // A valued option always consumes the next argument, even one it cannot use.
        ++i;
        if (i < args.size() && (args[i].empty() || args[i].front() != '-'))
            on_value(row->id, i);
    }
}

// Folders are kept without one trailing '/', except the root itself.
std::string cut_trailing_slash(std::string value)
{
    if (value.size() > 1 && value.back() == '/')
        value.pop_back();
    return value;
}

std::string absolute_folder(std::string value, const std::string& current_folder)
{
    value = cut_trailing_slash(std::move(value));
    if (value.front() == '/')
        return value;
    std::string result = current_folder;
    if (result.empty() || result.back() != '/')
        result += '/';
    return result + value;
}

void parse_server(const std::string& value, command_options& options)
{
    const std::size_t colon = value.find(':');
    options.host = value.substr(0, colon);
    if (colon == std::string::npos)
        return;
    const char* digits = value.c_str() + colon + 1;
    char* end = nullptr;
    errno = 0;
    const long port = std::strtol(digits, &end, 10);
    if (end == digits)
        return;
    // Out-of-range numbers stay out of range, so that the check refuses them instead of
    // connecting to a port the number happens to wrap to.
    options.port = errno == ERANGE ? LONG_MAX : port;
}

short parse_eol(const std::string& value)
{
    if (equals_nocase(value, "unix"))
        return eol_unix;
    if (equals_nocase(value, "mac"))
        return eol_mac;
    return eol_windows;
}

int parse_time_mode(const std::string& value)
{
    if (value.empty())
        return 0;
    if (is_leading_part_nocase(value, "modification"))
        return 2;
    if (is_leading_part_nocase(value, "checkin"))
        return 1;
    return 0;
}

void set_value(command_options& options, option_id id, const std::string& value,
               const std::string& current_folder)
{
    switch (id) {
    case opt_command:
        options.command_text = value;
        options.command = command_number(value);
        options.command_name = code_name(options.command);
        break;
    case opt_eol: options.eol = parse_eol(value); break;
    case opt_server: parse_server(value, options); break;
    case opt_database: options.database = value; break;
    case opt_alias: options.alias = value; break;
    case opt_name: options.user = value; break;
    case opt_password: options.password = value; break;
    case opt_project:
        // An empty project would silently become the root; leave it unset so the check asks.
        if (!value.empty())
            options.project = normalise_project(value);
        break;
    case opt_file: options.file = value; break;
    case opt_revision: options.revision = value; break;
    case opt_log: options.log = value; break;
    case opt_workdir:
        if (!value.empty())
            options.workdir = absolute_folder(value, current_folder);
        break;
    case opt_tvnhome:
        if (!value.empty())
            options.home = cut_trailing_slash(value);
        break;
    case opt_label: options.label = value; break;
    case opt_newname: options.newname = value; break;
    case opt_shareto: options.shareto = value; break;
    case opt_time: options.time_mode = parse_time_mode(value); break;
    default: break;
    }
}

void set_switch(command_options& options, option_id id)
{
    switch (id) {
    case opt_oldreturncodes: options.oldreturncodes = 1; break;
    case opt_recursive: options.recursive = 1; break;
    case opt_verbose: options.verbose = 1; break;
    case opt_permanent: options.permanent = 1; break;
    case opt_nocompression: options.compression = 0; break;
    case opt_nocache: options.nocache = 1; break;
    case opt_writeable: options.writeable = 1; break;
    case opt_branch: options.branch = 1; break;
    case opt_skipwritable: options.skipwritable = 1; break;
    default: break;
    }
}

}  // namespace

std::string normalise_project(std::string value)
{
    if (value.size() > 2 && (value.back() == '/' || value.back() == '\\'))
        value.pop_back();
    if (value.empty() || value.front() != '$')
        value.insert(0, !value.empty() && (value.front() == '/' || value.front() == '\\') ? "$"
                                                                                          : "$/");
    for (char& c : value)
        if (c == '\\')
            c = '/';
    return value;
}

command_options parse_options(const std::vector<std::string>& args,
                              const std::string& current_folder)
{
    command_options options;
    if (const char* home = std::getenv("TVNHOME"); home && *home)
        options.home = cut_trailing_slash(home);
    walk_arguments(
        args, [&](option_id id) { set_switch(options, id); },
        [&](option_id id, std::size_t i) { set_value(options, id, args[i], current_folder); });
    return options;
}

std::vector<std::size_t> password_arguments(const std::vector<std::string>& args)
{
    std::vector<std::size_t> positions;
    walk_arguments(
        args, [](option_id) {},
        [&](option_id id, std::size_t i) {
            if (id == opt_password)
                positions.push_back(i);
        });
    return positions;
}
