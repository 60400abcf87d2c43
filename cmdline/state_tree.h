// The console client's memory of a server database: the project tree it has seen and, per file,
// what it knows of the local copy.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct file_entry {
    std::string name;
    int listed_version = -1;   // from FileList replies
    int64_t listed_date = 0;
    int local_version = -1;    // version of the local copy, -1 unknown
    int64_t local_time = 0;    // time of the local copy, 0 unknown
    bool mark = false;
    std::optional<std::string> locked_by;
};

struct project_node {
    std::string name;  // "$/" for the root, otherwise the last path part
    bool deploy = false;
    bool cloak = false;
    std::optional<std::string> workdir;
    std::vector<std::unique_ptr<file_entry>> files;
    std::vector<std::unique_ptr<project_node>> subprojects;
    project_node* parent = nullptr;
    bool listed = false;
};

std::unique_ptr<project_node> new_root();

// The node of a path such as "$/a/b/c": the intermediate nodes are created when missing, the last
// one only looked up. "$/" alone is the root. None for a path outside the root or with an empty
// part, which could not be written back.
project_node* find_project(project_node& root, std::string_view path);
// find_project, appending the last node too when it is missing: for a project the server has
// just listed. None for a path find_project refuses.
project_node* find_or_add_project(project_node& root, std::string_view path);
project_node* find_subproject(project_node& node, std::string_view name);
project_node* add_subproject(project_node& node, std::string name);
file_entry* find_file_entry(project_node& node, std::string_view name);
file_entry& find_or_add_file(project_node& node, std::string_view name);
// find_or_add_file in the node of `project`; none when the project is not in the tree.
file_entry* find_file(project_node* root, std::string_view project, std::string_view name);
void remove_file(project_node& node, std::string_view name);
// Removes the node and everything under it; the root cannot be removed.
void remove_project(project_node& node);

// The node's working folder, or the nearest ancestor's with the project names between appended.
std::optional<std::string> working_folder(const project_node& node);

// Merges a ProjectTree reply body into the node it lists.
void merge_project_tree(std::string_view body, project_node& node);
// Merges a FileList reply body; true when an entry changed.
bool merge_file_list(project_node& node, std::string_view body);

// The node's name, then its sub-projects, each level four blanks further in.
void print_tree(const project_node& node);
