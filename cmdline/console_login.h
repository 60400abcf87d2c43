// Logging in to the server and leaving it.
#pragma once

#include "command_options.h"
#include "console_message.h"
#include "console_session.h"

// Reads the server's Challenge, resolves -alias into the database and logs in. 0 when logged in,
// -1 (or a negative receive result) otherwise, with the reason printed.
int login(console_session& session, command_options& options);

// Reads the server's first message into `challenge` (its body included); 0 or -1.
int receive_challenge(console_session& session, console_message& challenge);

// Sends the disconnect request and closes the connection.
void disconnect(console_session& session, const command_options& options);
