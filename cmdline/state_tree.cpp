#include "state_tree.h"

#include "console_print.h"
#include "console_time.h"
#include "text_compare.h"

#include <algorithm>
#include <cstdlib>

std::unique_ptr<project_node> new_root()
{
    auto root = std::make_unique<project_node>();
    root->name = "$/";
    return root;
}

project_node* find_subproject(project_node& node, std::string_view name)
{
    for (auto& sub : node.subprojects)
        if (equals_nocase(sub->name, name))
            return sub.get();
    return nullptr;
}

project_node* add_subproject(project_node& node, std::string name)
{
    auto sub = std::make_unique<project_node>();
    sub->name = std::move(name);
    sub->parent = &node;
    node.subprojects.push_back(std::move(sub));
    return node.subprojects.back().get();
}

project_node* find_project(project_node& root, std::string_view path)
{
    if (path.substr(0, root.name.size()) != root.name)
        return nullptr;
    std::string_view rest = path.substr(root.name.size());
    if (rest.empty())
        return &root;
    project_node* node = &root;
    for (;;) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        if (name.empty())
            return nullptr;
        if (slash == std::string_view::npos)
            return find_subproject(*node, name);
        project_node* sub = find_subproject(*node, name);
        node = sub ? sub : add_subproject(*node, std::string(name));
        rest = rest.substr(slash + 1);
    }
}

project_node* find_or_add_project(project_node& root, std::string_view path)
{
    if (project_node* node = find_project(root, path))
        return node;
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || slash + 1 >= path.size())
        return nullptr;
    // The parent of "$/a" is the root itself, "$/".
    project_node* parent = find_project(root, path.substr(0, std::max(slash, root.name.size())));
    return parent ? add_subproject(*parent, std::string(path.substr(slash + 1))) : nullptr;
}

file_entry* find_file_entry(project_node& node, std::string_view name)
{
    for (auto& entry : node.files)
        if (equals_nocase(entry->name, name))
            return entry.get();
    return nullptr;
}

file_entry& find_or_add_file(project_node& node, std::string_view name)
{
    if (file_entry* entry = find_file_entry(node, name))
        return *entry;
    auto entry = std::make_unique<file_entry>();
    entry->name = std::string(name);
    node.files.push_back(std::move(entry));
    return *node.files.back();
}

file_entry* find_file(project_node* root, std::string_view project, std::string_view name)
{
    if (!root || name.empty())
        return nullptr;
    project_node* node = find_project(*root, project);
    return node ? &find_or_add_file(*node, name) : nullptr;
}

void remove_file(project_node& node, std::string_view name)
{
    std::erase_if(node.files, [&](const auto& entry) { return equals_nocase(entry->name, name); });
}

void remove_project(project_node& node)
{
    if (!node.parent)
        return;
    std::erase_if(node.parent->subprojects, [&](const auto& sub) { return sub.get() == &node; });
}

std::optional<std::string> working_folder(const project_node& node)
{
    if (node.workdir)
        return node.workdir;
    std::string path = node.name;
    for (const project_node* ancestor = node.parent; ancestor; ancestor = ancestor->parent) {
        if (ancestor->workdir) {
            std::string folder = *ancestor->workdir;
            if (folder.empty() || folder.back() != '/')
                folder += '/';
            return folder + path;
        }
        path = ancestor->name + '/' + path;
    }
    return std::nullopt;
}

namespace {

// Reads lines ending in "\r\n" (or "\n") one by one; the last line without an end is none.
class line_reader {
public:
    explicit line_reader(std::string_view text) : text_(text) {}

    std::optional<std::string_view> next()
    {
        const std::size_t end = text_.find('\n', position_);
        if (end == std::string_view::npos)
            return std::nullopt;
        std::string_view line = text_.substr(position_, end - position_);
        position_ = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

void merge_children(line_reader& lines, project_node& node, int depth)
{
    // Nesting deeper than any real project tree is a damaged body; stopping keeps the stack safe.
    if (depth > 256)
        return;
    while (std::optional<std::string_view> line = lines.next()) {
        if (line->empty())
            return;
        project_node* sub = find_subproject(node, *line);
        if (!sub)
            sub = add_subproject(node, std::string(*line));
        sub->listed = true;
        merge_children(lines, *sub, depth + 1);
    }
}

}  // namespace

void merge_project_tree(std::string_view body, project_node& node)
{
    line_reader lines(body);
    if (!lines.next())
        return;
    node.listed = true;
    merge_children(lines, node, 0);
}

bool merge_file_list(project_node& node, std::string_view body)
{
    line_reader lines(body);
    bool changed = false;
    for (;;) {
        std::optional<std::string_view> fields[5];
        for (auto& field : fields) {
            field = lines.next();
            if (!field)
                return changed;
        }
        if (fields[0]->empty())
            return changed;
        file_entry& entry = find_or_add_file(node, *fields[0]);
        const int version = std::atoi(std::string(*fields[1]).c_str());
        const int64_t date = parse_reply_date(*fields[3]);
        if (entry.listed_version != version || entry.listed_date != date) {
            entry.listed_version = version;
            entry.listed_date = date;
            changed = true;
        }
        if (!fields[4]->empty() && entry.locked_by != *fields[4]) {
            entry.locked_by = std::string(*fields[4]);
            changed = true;
        }
        entry.mark = true;
    }
}

namespace {

void print_level(const project_node& node, int indent)
{
    console_print("%*s%s\n", indent, "", node.name.c_str());
    for (const auto& sub : node.subprojects)
        print_level(*sub, indent + 4);
}

}  // namespace

void print_tree(const project_node& node)
{
    print_level(node, 0);
}
