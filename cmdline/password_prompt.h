// Where the password comes from when -password is not given: a password on the command line is
// visible to every user of the machine, so scripts can pass it in TVNPASSWORD and people can type
// it at a prompt that does not echo.
#pragma once

#include "command_options.h"

// Fills in the password from TVNPASSWORD, or asks for it when standard input is a terminal and
// the command logs in. Leaves it unset when neither applies.
void complete_password(command_options& options);
