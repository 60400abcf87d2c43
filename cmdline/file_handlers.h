// The console commands that work on one file of a project (run once per -file item).
#pragma once

#include "command_options.h"
#include "console_session.h"
#include "console_wire.h"

// Each returns the code of the last reply (304 or -1 for a check-out), or a negative result when
// an exchange failed.
// GetFile; a file of a project walk may be staged (placed when the walk has done its folder).
int get_file(console_session& session, const command_options& options, file_placing placing);
int check_out_file(console_session& session, const command_options& options);
int undo_check_out(console_session& session, const command_options& options);
int check_in_file(console_session& session, const command_options& options);
int add_file(console_session& session, const command_options& options);
int share_file(console_session& session, const command_options& options);
int branch_file(console_session& session, const command_options& options);
// Delete of the -file item, or of the project when the options carry no file.
int delete_item(console_session& session, const command_options& options);
int rename_item(console_session& session, const command_options& options);
int add_label(console_session& session, const command_options& options);
