// The options each console command requires, checked before any connection is made.
#pragma once

#include "command_options.h"

#include <string>

// The message to print when the record lacks an option its command needs; empty when it passes.
std::string required_options_message(const command_options& options);

// The message of the commands that need -file, for the command of the options.
std::string file_required_message(const command_options& options);

// True when a port is one that a connection can be made to.
bool valid_port(long port);
