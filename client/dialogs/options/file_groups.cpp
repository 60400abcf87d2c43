#include "file_groups.h"

#include <algorithm>

namespace {

std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::vector<FileGroup> ParseFileTypes(std::string_view text)
{
    std::vector<FileGroup> groups;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('(', at);
        if (open == std::string_view::npos)
            break;
        const std::string_view name = Trimmed(text.substr(at, open - at));
        const size_t close = text.find(')', open + 1);
        if (name.empty() || close == std::string_view::npos)
            break;
        groups.push_back({std::string(name), std::string(Trimmed(text.substr(open + 1, close - open - 1)))});
        const size_t comma = text.find(',', close + 1);
        if (comma == std::string_view::npos)
            break;
        at = comma + 1;
    }
    return groups;
}

std::string FormatFileTypes(const std::vector<FileGroup> &groups)
{
    std::string text;
    for (const FileGroup &group : groups) {
        if (!text.empty())
            text += ", ";
        std::string patterns = group.patterns;
        std::replace(patterns.begin(), patterns.end(), ',', ';');
        text += group.name + "(" + patterns + ")";
    }
    return text;
}

bool IsValidFileGroupName(std::string_view name)
{
    return !Trimmed(name).empty() && name.find_first_of("(,") == std::string_view::npos;
}
