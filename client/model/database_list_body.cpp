#include "database_list_body.h"

namespace tvn {

DatabaseList ParseDatabaseList(std::string_view body, std::string_view aliases)
{
    // Only what precedes the empty line is the list; the terminating CR LF of the last name is
    // kept so that every name is read as a terminated line.
    const size_t end = body.find("\r\n\r\n");
    if (end != std::string_view::npos)
        body = body.substr(0, end + 2);

    std::vector<std::string_view> aliasList;
    for (size_t start = 0;;) {
        const size_t comma = aliases.find(',', start);
        aliasList.push_back(aliases.substr(start, comma - start));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }

    DatabaseList databases;
    for (size_t start = 0;;) {
        const size_t lineEnd = body.find("\r\n", start);
        if (lineEnd == std::string_view::npos)
            break;  // an unterminated tail is no database name
        std::pair<std::string, std::string> pair;
        pair.first = std::string(body.substr(start, lineEnd - start));
        const size_t index = databases.size();
        const bool hasAlias = index < aliasList.size() && !aliasList[index].empty();
        pair.second = hasAlias ? std::string(aliasList[index]) : pair.first;
        databases.push_back(std::move(pair));
        start = lineEnd + 2;
    }
    return databases;
}

}  // namespace tvn
