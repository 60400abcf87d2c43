#include "console_message.h"

#include "text_compare.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

int console_message::add_header(std::string_view name, std::string_view value)
{
    std::string line;
    line.reserve(name.size() + value.size() + 3);
    line.append(name).append(":");
    // A line feed would end the header early and let the rest read as headers of their own; the
    // server takes a value with its carriage returns, so only line feeds are dropped.
    for (char c : value)
        if (c != '\n')
            line += c;
    line.append("\r\n");
    return headers.append(line);
}

int console_message::add_header(std::string_view name, long long value)
{
    return add_header(name, std::to_string(value));
}

void console_message::clear()
{
    code = 0;
    first_line.free();
    headers.free();
    body.clear();
    body.shrink_to_fit();
    compress = false;
}

namespace {

bool starts_with_name(std::string_view line, std::string_view name, std::size_t& colon)
{
    if (!starts_with_nocase(line, name))
        return false;
    std::size_t i = name.size();
    while (i < line.size() && line[i] == ' ')
        ++i;
    if (i >= line.size() || line[i] != ':')
        return false;
    colon = i;
    return true;
}

}  // namespace

std::optional<std::string> find_header(std::string_view headers, std::string_view name)
{
    std::size_t start = 0;
    while (start < headers.size()) {
        std::size_t end = headers.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = headers.size();
        std::string_view line = headers.substr(start, end - start);
        std::size_t colon = 0;
        if (starts_with_name(line, name, colon))
            return std::string(line.substr(colon + 1));
        start = headers.find('\n', start);
        if (start == std::string_view::npos)
            break;
        ++start;
    }
    return std::nullopt;
}

long long header_int(std::string_view headers, std::string_view name)
{
    std::optional<std::string> value = find_header(headers, name);
    if (!value)
        return -1;
    return std::strtoll(value->c_str(), nullptr, 10);
}

int header_size(std::string_view headers, std::string_view name, long long limit, long long& size)
{
    size = 0;
    std::optional<std::string> value = find_header(headers, name);
    if (!value)
        return 0;
    const char* text = value->c_str();
    while (*text == ' ')
        ++text;
    if (!std::isdigit(static_cast<unsigned char>(*text)))
        return -1;
    errno = 0;
    char* end = nullptr;
    long long parsed = std::strtoll(text, &end, 10);
    while (*end == ' ')
        ++end;
    if (errno != 0 || *end != '\0' || parsed > limit)
        return -1;
    size = parsed;
    return 0;
}
