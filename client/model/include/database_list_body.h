#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvn {

// The databases a server's greeting offers, as (name, text shown) in the server's order.
using DatabaseList = std::vector<std::pair<std::string, std::string>>;

// The greeting's body lists one name per CR LF-terminated line up to the first empty line;
// "Database Aliases" gives display names by position, separated by ",". A database without an
// alias (list too short, or an empty alias) is shown by its name.
DatabaseList ParseDatabaseList(std::string_view body, std::string_view aliases);

}  // namespace tvn
