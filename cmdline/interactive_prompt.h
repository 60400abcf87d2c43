// The interactive prompt: several commands on one connection, login and state tree.
#pragma once

#include "command_options.h"
#include "console_session.h"

#include <istream>

// Reads command lines from `input` until its end or a line starting with "quit"; returns 0.
int interactive_prompt(console_session& session, const command_options& session_options,
                       std::istream& input);
