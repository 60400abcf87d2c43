// The console commands that ask the server and print what it answers.
#pragma once

#include "command_options.h"
#include "console_session.h"
#include "handler_call.h"

// Each returns the reply's code, or a negative result when the exchange failed.
int get_databases(console_session& session);
int get_project_tree(console_session& session, const command_options& options,
                     reply_output output);
// GetFileList, GetFileHistory and GetFileInfo: the exchange of the options' command.
int query(console_session& session, const command_options& options, int expected,
          reply_output output);
int create_project(console_session& session, const command_options& options);
