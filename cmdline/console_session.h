// What one run of the console client works with: its connection, its state tree and the folder
// that relative local names are resolved against.
#pragma once

#include "receive_buffer.h"
#include "state_tree.h"
#include "platform/durable_batch.h"

#include <memory>
#include <string>

struct console_connection {
    int socket = -1;
    // Every message sent carries the next number as "Message-ID", the login and the
    // disconnect request included; it only grows.
    int next_message_id = 1;
    // What was read past the message being read, kept for the next one.
    receive_buffer inbox;
};

struct console_session {
    console_connection connection;
    std::unique_ptr<project_node> tree;
    // The folder the run began in; the interactive prompt returns to it before every line.
    std::string start_folder;
    // Handlers "enter" working folders by moving this, never the process's own current folder,
    // so that nothing one command does leaks into the next.
    std::string current_folder;
    // The last local-copy test skipped a writable file.
    bool skipped_writable = false;
    // Files received, and those of a stream written but not yet in place; the state may name
    // them only once the batch is durable.
    platform::DurableBatch received_files;
};
