// Running one console command once its session is connected and logged in.
#pragma once

#include "command_options.h"
#include "console_session.h"
#include "handler_call.h"

// Runs the handler of the options' command: the file commands once per item of the -file list.
// The interactive prompt is not among them: it runs handlers itself (see interactive_prompt.h).
int run_command(console_session& session, command_options& options, project_tree tree);

// Runs one handler as the call says.
int run_handler(console_session& session, command_options& options, const handler_call& call);
