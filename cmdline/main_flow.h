// One run of the console client, from its arguments to its exit status.
#pragma once

#include <string>
#include <vector>

// The exit status for a command's result: the result itself with -oldreturncodes; otherwise 0
// for results from 0 to 399 and -1 for the others.
int exit_status(int result, bool old_return_codes);

// Runs the command the arguments (without the program name) describe; returns the exit status.
int tvncmd_main(const std::vector<std::string>& args);
