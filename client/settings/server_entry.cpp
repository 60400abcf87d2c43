#include "server_entry.h"

#include <climits>
#include <cstdlib>
#include <vector>

CServerEntry CServerEntry::ParseText(std::string_view text)
{
    std::vector<std::string> tokens;
    size_t start = 0;
    while (start < text.size() && tokens.size() < 5) {
        const size_t end = text.find_first_of("|;", start);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        if (stop > start)
            tokens.emplace_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    tokens.resize(5);
    CServerEntry entry;
    entry.m_host = std::move(tokens[0]);
    entry.m_port = std::move(tokens[1]);
    entry.m_userName = std::move(tokens[2]);
    entry.m_database = std::move(tokens[3]);
    entry.m_password = std::move(tokens[4]);
    return entry;
}

std::string CServerEntry::ToText() const
{
    return m_host + "|" + m_port + "|" + m_userName + "|" + m_database;
}

void CServerEntry::SetPortNumber(int port)
{
    m_port = std::to_string(port);
}

int CServerEntry::PortNumber(const std::string &text)
{
    // atoi's reading (leading blanks, sign, digits up to the first other character), without
    // its undefined result on overflow.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool CServerEntry::IsComplete() const
{
    return !m_host.empty() && !m_port.empty() && !m_database.empty() && !m_userName.empty();
}
