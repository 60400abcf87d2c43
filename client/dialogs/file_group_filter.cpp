#include "file_group_filter.h"

namespace {

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos)
            return pieces;
        start = at + 1;
    }
}

}  // namespace

std::vector<std::string> FilterPatterns(std::string_view itemText)
{
    std::vector<std::string> patterns;
    const size_t star = itemText.find('*');
    if (star == std::string_view::npos)
        return patterns;
    for (std::string_view piece : Split(itemText.substr(star), ';')) {
        if (const size_t close = piece.find(')'); close != std::string_view::npos)
            piece = piece.substr(0, close);
        piece = TrimBlanks(piece);
        if (!piece.empty())
            patterns.emplace_back(piece);
    }
    return patterns;
}

bool MatchesFilter(std::string_view fileName, const std::vector<std::string> &patterns)
{
    for (const std::string &pattern : patterns) {
        if (pattern == "*.*")
            return true;
        const std::string_view suffix =
            pattern.front() == '*' ? std::string_view(pattern).substr(1) : std::string_view(pattern);
        if (fileName.size() >= suffix.size() &&
            fileName.substr(fileName.size() - suffix.size()) == suffix)
            return true;
    }
    return false;
}

std::vector<std::string> FileGroupItems(std::string_view fileTypesSetting)
{
    std::vector<std::string> items;
    for (std::string_view piece : Split(fileTypesSetting, ',')) {
        piece = TrimBlanks(piece);
        if (!piece.empty())
            items.emplace_back(piece);
    }
    return items;
}
