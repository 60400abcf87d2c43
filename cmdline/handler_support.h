// What every command handler shares: the error line and the tree lookups that updates go through.
#pragma once

#include "command_options.h"
#include "console_message.h"
#include "console_session.h"

// A copy of the options for a follow-up exchange of another command.
command_options as_command(const command_options& options, int number);

// "Error:  Server response = %d %s\n" with the code and its name.
void print_error_line(int code);

// A reply body and a line end; bodies are counted bytes, not C strings.
void print_body(const std::string& body);

// The node of the options' project when a tree exists and holds it; none otherwise.
project_node* project_in_tree(console_session& session, const std::string& project);

// The entry of a file in a project of the tree, appended when missing; none when there is no
// tree or the project is not in it.
file_entry* entry_in_tree(console_session& session, const std::string& project,
                          const std::string& file);

// The server's version of a file in a reply's "Version" header.
int reply_version(const console_message& reply);

// Records the local copy at `path` that a reply left: its date and the reply's version, which
// spare the next Get the download. The entry, or none when the tree does not hold the project.
file_entry* record_local_copy(console_session& session, const std::string& project,
                              const std::string& file, const std::string& path,
                              const console_message& reply);

// The entry of a file when the tree holds the project and the file; none otherwise.
file_entry* existing_entry(console_session& session, const std::string& project,
                           const std::string& file);

// What a FileInfo reply says of a file: the server's version and date, as listed, and who holds
// it now.
void update_from_file_info(file_entry& entry, const console_message& info);
