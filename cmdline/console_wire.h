// The console client's side of the protocol: requests built from the options, sending, receiving
// and the request-and-reply exchange.
#pragma once

#include "command_options.h"
#include "console_message.h"
#include "console_session.h"

#include <string>

// Largest body, compressed or inflated, that is ever held in memory.
constexpr long long max_memory_body = 512LL * 1024 * 1024;
// Limits of a received head: the length of one line and the number of lines.
constexpr std::size_t max_head_line = 8192;
constexpr std::size_t max_head_lines = 512;

// The last path part of a -file value: only it travels in requests, and state entries are named
// by it.
std::string last_path_part(const std::string& file);

// A request with the given code carrying every option that is set, in the protocol's order.
void build_request(int code, const command_options& options, console_message& request);

// Sends the message with its body (deflated when its compress flag is set); the result of the
// send, negative on failure.
long send_message(console_connection& connection, console_message& message,
                  const command_options& options);

// Sends the message with a local file as its body; -1 on failure.
long send_file(console_session& session, console_message& message, const std::string& file,
               const command_options& options);

// Reads the code line and the header lines of the next message; 0, or -1 on failure.
int receive_head(console_connection& connection, console_message& message);

// Reads the body of a message whose head was read into memory, inflating it when marked; 0 or -1.
int receive_body(console_connection& connection, console_message& message);

// Results of receive_body_to_path besides 0: the connection failed, or the body was consumed but
// could not be written (the old file is untouched).
constexpr int body_lost_connection = -1;
constexpr int body_not_written = -2;

// Reads the body of a message whose head was read into the file at `path`, replacing it only
// once the whole body has arrived and is flushed; sets its time in the time modes that ask for
// it. The file's folder joins `files`: the rename is durable once that is flushed.
int receive_body_to_path(console_connection& connection, const console_message& message,
                         const std::string& path, const command_options& options,
                         platform::DurableBatch& files);

// The same for a file of a stream: the body is written to a temporary file beside `path`, given
// its attributes there, and staged in `files`, which places it later. `written_at` is where the
// bytes are until then.
int receive_body_staged(console_connection& connection, const console_message& message,
                        const std::string& path, const command_options& options,
                        platform::DurableBatch& files, std::string& written_at);

// Reads and discards the body of a message whose head was read; 0 or -1.
int drop_body(console_connection& connection, const console_message& message);

// One request and its reply: builds and sends the request, then receives until the reply to it
// arrives. The result is the last receive's (negative on failure).
int exchange(console_session& session, int code, const command_options& options,
             console_message& reply);
// The same with the local file named by the options as the request's body.
int exchange_upload(console_session& session, int code, const command_options& options,
                    console_message& reply);
// How a received file reaches its name: renamed into place at once, or staged in the session's
// batch and placed with the others of its folder.
enum class file_placing { at_once, staged };

// The same where a File reply to this request goes into the local file named by the options;
// `written_at` is where its bytes are (a temporary name while staged).
int exchange_into_file(console_session& session, int code, const command_options& options,
                       file_placing placing, console_message& reply, std::string& written_at);
