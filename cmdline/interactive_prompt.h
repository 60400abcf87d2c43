// The interactive prompt: several commands on one connection, login and state tree.
#pragma once

#include "command_options.h"
#include "console_session.h"
#include "handler_call.h"

#include <istream>

// What runs the handler of one accepted line; the main flow passes the dispatcher's.
using handler_runner = int (*)(console_session& session, command_options& options,
                               const handler_call& call);

// Reads command lines from `input` until its end or a line starting with "quit", running each
// accepted one through `run`; returns 0.
int interactive_prompt(console_session& session, const command_options& session_options,
                       std::istream& input, handler_runner run);
