#include "state_file.h"

#include "console_time.h"
#include "text_compare.h"
#include "platform/atomic_file.h"
#include "platform/file_attributes.h"
#include "platform/safe_join.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view version_line = "$$$Version 3.0$$$";

bool is_dotted_number(std::string_view host)
{
    if (host.empty())
        return false;
    std::size_t group = 0;
    for (char c : host) {
        if (c == '.') {
            group = 0;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            if (++group > 3)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

std::string address_id(std::string_view host)
{
    if (!is_dotted_number(host))
        return std::string(host);
    std::string id;
    std::size_t start = 0;
    while (start <= host.size()) {
        std::size_t end = host.find('.', start);
        if (end == std::string_view::npos)
            end = host.size();
        const std::string_view group = host.substr(start, end - start);
        id.append(3 - group.size(), '0').append(group);
        start = end + 1;
    }
    return id.substr(0, 12);
}

bool make_folder(const std::string& path)
{
    return ::mkdir(path.c_str(), 0777) == 0 || (errno == EEXIST && platform::IsFolder(path));
}

std::optional<std::string> read_whole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(content).str();
}

std::vector<std::string> crlf_lines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos)
            break;
        lines.emplace_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

int number_in(std::string_view file_name)
{
    const std::size_t digit = file_name.find_first_of("0123456789");
    if (digit == std::string_view::npos)
        return 0;
    return std::atoi(std::string(file_name.substr(digit)).c_str());
}

// The numbers of the index's pairs need not be in order (an index edited by hand, or written
// by another program); the next is above every one in use, so that no two databases share a
// file.
int largest_number(const std::vector<std::string>& lines)
{
    int largest = 0;
    for (std::size_t i = 1; i < lines.size(); i += 2)
        largest = std::max(largest, number_in(lines[i]));
    return largest;
}

// Cursor over the lines of a state file; a line is complete only with its "\r\n".
class state_reader {
public:
    explicit state_reader(std::string_view text) : text_(text) {}

    bool next(std::string_view& line)
    {
        const std::size_t end = text_.find("\r\n", position_);
        if (end == std::string_view::npos)
            return false;
        line = text_.substr(position_, end - position_);
        position_ = end + 2;
        return true;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

struct name_marks {
    bool deploy = false;
    bool cloak = false;
};

// The dollar signs before a name are its marks: "$$" cloaked, "$$$" deployed, five both (the
// two writers of the suite put them in either order; only the count tells). They are counted,
// not stripped one mark after the other, because the root's own name begins with one more:
// stripping "$$$" first would read a cloaked root ("$$$/") as a deployed one. Signs beyond the
// marks that a count can hold stay part of the name, so one odd line loses nothing.
name_marks take_marks(std::string_view& line, bool root)
{
    std::size_t dollars = 0;
    while (dollars < line.size() && line[dollars] == '$')
        ++dollars;
    const std::size_t own = root && dollars > 0 ? 1 : 0;
    const std::size_t signs = dollars - own;
    name_marks marks;
    std::size_t taken = 0;
    if (signs >= 5) {
        marks = {true, true};
        taken = 5;
    } else if (signs >= 3) {
        marks.deploy = true;
        taken = 3;
    } else if (signs == 2) {
        marks.cloak = true;
        taken = 2;
    }
    line.remove_prefix(taken);
    return marks;
}

std::string_view without_blanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A number line of a file record; blanks around the digits are allowed. None when the line is
// empty or holds no number: that entry's value is then unknown, and the rest of the file is read.
std::optional<long long> number_line(std::string_view line)
{
    line = without_blanks(line);
    if (line.empty())
        return std::nullopt;
    const std::string text(line);
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || errno != 0)
        return std::nullopt;
    return value;
}

std::optional<std::string> folder_or_none(std::string_view line)
{
    return line.empty() ? std::nullopt : std::optional<std::string>(line);
}

bool read_contents(state_reader& reader, project_node& node, bool old_format, int depth)
{
    if (depth > 256)
        return false;
    std::string_view line;
    for (;;) {
        if (!reader.next(line))
            return false;
        if (line.empty())
            break;
        const name_marks marks = take_marks(line, false);
        project_node* sub = add_subproject(node, std::string(line));
        sub->deploy = marks.deploy;
        sub->cloak = marks.cloak;
        std::string_view folder;
        if (!reader.next(folder))
            return false;
        sub->workdir = folder_or_none(folder);
        if (!read_contents(reader, *sub, old_format, depth + 1))
            return false;
    }
    for (;;) {
        if (!reader.next(line))
            return false;
        if (line.empty())
            return true;
        std::string_view version, time, unused;
        if (!reader.next(version) || !reader.next(time) || !reader.next(unused))
            return false;
        file_entry& entry = find_or_add_file(node, line);
        const std::optional<long long> number = number_line(version);
        entry.local_version =
            number && *number >= INT_MIN && *number <= INT_MAX ? static_cast<int>(*number) : -1;
        // The line holds the low 32 bits of the time, as a signed number.
        const std::optional<long long> stored = number_line(time);
        int64_t t = stored ? static_cast<int32_t>(*stored) : 0;
        if (old_format && t != 0)
            t = utc_fields_as_local(t);
        entry.local_time = t;
        entry.mark = true;
    }
}

// A name the server gave that is not one path component is refused by every walk; a line end in
// it could not even be written as one line, so the file never keeps it.
bool writable_name(const std::string& name)
{
    return platform::IsSafeComponent(name);
}

void write_node(const project_node& node, std::string& out)
{
    if (node.deploy)
        out += "$$$";
    if (node.cloak)
        out += "$$";
    out += node.name + "\r\n";
    out += node.workdir.value_or("") + "\r\n";
    for (const auto& sub : node.subprojects)
        if (writable_name(sub->name))
            write_node(*sub, out);
    out += "\r\n";
    for (const auto& entry : node.files) {
        if (!writable_name(entry->name))
            continue;
        out += entry->name + "\r\n";
        if (entry->local_version != -1)
            out += std::to_string(entry->local_version);
        out += "\r\n";
        if (entry->local_time != 0)
            out += std::to_string(static_cast<int32_t>(entry->local_time));
        out += "\r\n0\r\n";
    }
    out += "\r\n";
}

}  // namespace

std::string server_folder_name(std::string_view host)
{
    const std::string id = address_id(host);
    const std::size_t dot = id.find('.', 1);
    return dot == std::string::npos ? id : id.substr(0, dot);
}

std::optional<std::string> locate_state_file(const std::string& home, const std::string& host,
                                             const std::string& database)
{
    const std::string servers = home + "/servers";
    const std::string folder_name = server_folder_name(host);
    if (!platform::IsSafeComponent(folder_name))
        return std::nullopt;
    const std::string folder = servers + '/' + folder_name;
    if (!make_folder(home) || !make_folder(servers) || !make_folder(folder))
        return std::nullopt;
    const std::string index = folder + "/index.tvn";
    std::string content;
    if (platform::FileExists(index)) {
        std::optional<std::string> read = read_whole(index);
        if (!read)
            return std::nullopt;
        content = std::move(*read);
    }
    const std::vector<std::string> lines = crlf_lines(content);
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
        if (equals_nocase(lines[i], database))
            return platform::IsSafeComponent(lines[i + 1])
                       ? std::optional<std::string>(folder + '/' + lines[i + 1])
                       : std::nullopt;
    const std::string file_name = "database" + std::to_string(largest_number(lines) + 1) + ".tvn";
    // A torn last line of an older index would glue onto the new pair; complete it first.
    if (!content.empty() && !content.ends_with("\r\n"))
        content += "\r\n";
    content += database + "\r\n" + file_name + "\r\n";
    if (!platform::ReplaceFileAtomically(index, content))
        return std::nullopt;
    return folder + '/' + file_name;
}

std::string serialise_state(const project_node& root)
{
    std::string out;
    out.append(version_line).append("\r\n$/\r\n");
    write_node(root, out);
    return out;
}

std::unique_ptr<project_node> parse_state(std::string_view content)
{
    state_reader reader(content);
    std::string_view line;
    if (!reader.next(line))
        return nullptr;
    const bool old_format = line != version_line;
    if (!old_format && !reader.next(line))
        return nullptr;
    std::string_view root_line;
    if (!reader.next(root_line))
        return nullptr;
    auto root = new_root();
    const name_marks marks = take_marks(root_line, true);
    root->deploy = marks.deploy;
    root->cloak = marks.cloak;
    std::string_view folder;
    if (!reader.next(folder))
        return nullptr;
    root->workdir = folder_or_none(folder);
    if (!read_contents(reader, *root, old_format, 0))
        return nullptr;
    return root;
}

int save_state(const project_node& root, const std::string& path)
{
    return platform::ReplaceFileAtomically(path, serialise_state(root)) ? 0 : -1;
}

loaded_state load_state(const std::string& home, const std::string& host,
                        const std::string& database)
{
    loaded_state state;
    state.path = locate_state_file(home, host, database);
    if (!state.path)
        return state;
    if (!platform::FileExists(*state.path)) {
        const std::string old_file = home + '/' + host + ".tvn";
        std::optional<std::string> old_content;
        if (platform::IsSafeComponent(host + ".tvn") && platform::IsRegularFile(old_file))
            old_content = read_whole(old_file);
        if (old_content) {
            const std::size_t first_end = old_content->find("\r\n");
            const std::string rest =
                first_end == std::string::npos ? std::string() : old_content->substr(first_end + 2);
            // The old file goes only once its contents are safely in the new place.
            if (!platform::ReplaceFileAtomically(*state.path, rest)) {
                state.path.reset();
                return state;
            }
            ::unlink(old_file.c_str());
        } else {
            if (!platform::ReplaceFileAtomically(*state.path, "")) {
                state.path.reset();
                return state;
            }
            state.is_new = true;
            return state;
        }
    }
    std::optional<std::string> content = read_whole(*state.path);
    if (!content) {
        state.path.reset();
        return state;
    }
    if (content->empty()) {
        state.is_new = true;
        return state;
    }
    state.tree = parse_state(*content);
    // A damaged file is started afresh like an empty one; kept as it is, it would leave every
    // later run without state too.
    state.is_new = !state.tree;
    return state;
}
