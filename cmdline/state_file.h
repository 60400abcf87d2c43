// The console client's state files under its home folder: "servers", a folder per server with an
// index of its databases ("index.tvn") and one state file per database.
#pragma once

#include "state_tree.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The folder a server's files live in: a dotted IPv4 address as twelve digits, a name up to its
// first dot after the first character.
std::string server_folder_name(std::string_view host);

// Path of the database's state file, creating the folders and the index entry when missing;
// none when a folder or the index cannot be made.
std::optional<std::string> locate_state_file(const std::string& home, const std::string& host,
                                             const std::string& database);

struct loaded_state {
    std::unique_ptr<project_node> tree;  // none when there is no state yet or it is damaged
    std::optional<std::string> path;     // where the state is written back; none: no state file
    bool is_new = false;                 // the file was new, empty or damaged
};

loaded_state load_state(const std::string& home, const std::string& host,
                        const std::string& database);

// The file's bytes for a tree.
std::string serialise_state(const project_node& root);
// A tree from a file's bytes; none when the data ends before the root's closing empty line.
std::unique_ptr<project_node> parse_state(std::string_view content);

// Replaces the state file with the tree; a failure leaves the old file as it was. 0 or -1.
int save_state(const project_node& root, const std::string& path);
