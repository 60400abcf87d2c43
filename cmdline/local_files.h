// Local folders and files as the console client's handlers use them.
#pragma once

#include "command_options.h"
#include "console_session.h"

#include <string>

// `name` as a path: itself when absolute, else below the session's current folder.
std::string local_path(const console_session& session, const std::string& name);

// The message form "%s%c%s" with the working folder, '/' and the file when a working folder is
// set, or "%s" with the file alone: the path as shown to the user.
std::string shown_path(const opt_text& workdir, const std::string& file);

// Creates every missing level of `path` (relative to the current folder unless absolute) and
// makes it the session's current folder. Prints the failing step and returns its error number
// (0 on success).
int enter_folder(console_session& session, const std::string& path);

// Clears or restores the write permission; prints a warning when that fails.
void make_read_only(const std::string& path);
void make_writable(const std::string& path);

// The time of a local file as state entries keep it (see console_time.h); 0 when it has none.
int64_t local_file_time(const std::string& path);
