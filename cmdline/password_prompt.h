// Where the password comes from when -password is not given: a password on the command line is
// visible to every user of the machine, so scripts can pass it in TVNPASSWORD and people can type
// it at a prompt that does not echo.
#pragma once

#include "command_options.h"

// Fills in the password from TVNPASSWORD, or asks for it when standard input is a terminal and
// the command logs in. Leaves it unset when neither applies.
void complete_password(command_options& options);

// The line printed after the refusal of a command that lacks its password: -password is the
// way the refusal names, not the way to prefer.
constexpr const char* password_hint =
    "Instead of -password, the password can be set in the TVNPASSWORD environment variable, or "
    "typed when tvncmd asks for it (standard input a terminal).\n";
