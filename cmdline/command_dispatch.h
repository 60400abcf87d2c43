// Running one console command once its session is connected and logged in.
#pragma once

#include "command_options.h"
#include "console_session.h"

// Runs the handler of the options' command: the file commands once per item of the -file list.
// `tree_loaded` tells the project commands that the project tree is already current.
int run_command(console_session& session, command_options& options, bool tree_loaded);

// Runs one handler with the reply code it expects and whether it prints the reply.
int run_handler(console_session& session, command_options& options, int expected, bool print,
                bool tree_loaded);
