// The console client's command numbers. A command that sends one request is numbered by that
// request's code (wire::RequestCode); the commands below run on the client's side, as several
// exchanges or none, and take the numbers under the protocol's range.
#pragma once

enum client_command : int {
    command_unrecognized = 0,
    command_get_databases = 1,
    command_check_out_file = 2,
    command_undo_check_out = 3,
    command_add_folder = 4,
    command_check_in_project = 5,
    command_undo_project_check_out = 6,
    command_branch_project = 7,
};
