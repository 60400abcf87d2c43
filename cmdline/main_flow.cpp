#include "main_flow.h"

#include "client_command.h"
#include "command_dispatch.h"
#include "console_login.h"
#include "console_print.h"
#include "console_socket.h"
#include "interactive_prompt.h"
#include "password_prompt.h"
#include "query_handlers.h"
#include "required_options.h"
#include "state_file.h"
#include "platform/named_mutex.h"
#include "wire_codes.h"

#include <climits>
#include <iostream>
#include <unistd.h>

namespace {

std::string current_folder()
{
    std::string folder(PATH_MAX, '\0');
    if (!::getcwd(folder.data(), folder.size()))
        return "/";
    folder.resize(folder.find('\0'));
    return folder;
}

int port_for_messages(long port)
{
    return port > INT_MAX ? INT_MAX : static_cast<int>(port);
}

// Two runs on one home folder would each load the state, change it and save it, and the later
// save would drop what the earlier one recorded: a run holds this lock from loading the state
// to saving it. The kernel frees it when the holder dies, however it dies.
platform::NamedMutex state_lock(const std::string& home)
{
    return platform::NamedMutex::AtPath(home + "/tvncmd.lock");
}

// Steps 7 to 9 of a logged-in run: state, working folder, the command itself.
int run_logged_in(console_session& session, command_options& options, loaded_state& state,
                  bool& write_back)
{
    if (options.home) {
        state = load_state(*options.home, *options.host, options.database.value_or(""));
        session.tree = std::move(state.tree);
        if (!session.tree && state.is_new && state.path)
            session.tree = new_root();
    }
    if (!options.workdir && session.tree) {
        const std::string project = options.command == wire::ShareFile ? options.shareto.value_or("$/")
                                                           : options.project.value_or("$/");
        if (const project_node* node = find_project(*session.tree, project))
            if (std::optional<std::string> folder = working_folder(*node))
                options.workdir = folder;
        write_back = true;
    }
    project_tree tree = session.tree ? project_tree::current : project_tree::stale;
    if (session.tree && state.is_new && options.command != wire::GetProjectTree) {
        if (options.verbose)
            console_print("Downloading project tree from server\n");
        command_options whole = options;
        whole.command = wire::GetProjectTree;
        whole.project = "$/";
        if (get_project_tree(session, whole, reply_output::silent) != wire::ProjectTree)
            tree = project_tree::stale;
    }
    if (options.command == wire::Interactive)
        return interactive_prompt(session, options, std::cin, run_handler);
    return run_command(session, options, tree);
}

}  // namespace

int exit_status(int result, bool old_return_codes)
{
    if (old_return_codes)
        return result;
    return result >= 0 && result < wire::OperationFailed ? 0 : -1;
}

int tvncmd_main(const std::vector<std::string>& args)
{
    console_session session;
    session.start_folder = current_folder();
    session.current_folder = session.start_folder;

    command_options options = parse_options(args, session.start_folder);
    if (!options.home && !options.skipwritable)
        options.nocache = 1;
    complete_password(options);
    if (const std::string refusal = required_options_message(options); !refusal.empty()) {
        console_print("%s", refusal.c_str());
        if (!options.password && options.command != command_get_databases &&
            options.command != command_unrecognized)
            console_print("%s", password_hint);
        return -1;
    }

    const int port = port_for_messages(options.port);
    session.connection.socket = socket_connect(*options.host, options.port);
    if (session.connection.socket < 0) {
        console_print("Could not connect to server %s at port %d. Exiting...\n",
                      options.host->c_str(), port);
        return -1;
    }
    if (options.verbose)
        console_print("Connected to server %s at port %d.\n", options.host->c_str(), port);

    int result = -1;
    loaded_state state;
    bool write_back = false;
    std::optional<platform::NamedMutex> lock;
    if (options.command == command_get_databases) {
        result = get_databases(session);
    } else if (login(session, options) == 0) {
        if (options.verbose) {
            console_print("Successfully logged in.\n");
            console_print("Sending %s Command to server.\n", options.command_name.c_str());
        }
        // Without the lock the run goes on without state, as it does when the home folder
        // cannot be used at all.
        if (options.home && !(lock.emplace(state_lock(*options.home))).Lock())
            options.home.reset();
        result = run_logged_in(session, options, state, write_back);
    }

    // The state may name a received file only once the file is on disk for good.
    const bool received_durable = session.received_files.MakeDurable();
    if (write_back && session.tree && state.path && received_durable) {
        if (options.verbose)
            console_print("Saving Tree status updates to file.\n");
        save_state(*session.tree, *state.path);
    }
    session.tree.reset();
    lock.reset();
    disconnect(session, options);
    if (options.verbose)
        console_print("Closed connection to server %s at port %d.\n", options.host->c_str(), port);
    return exit_status(result, options.oldreturncodes);
}
