#pragma once

#include <string>
#include <string_view>

namespace scc {

// What the environment's auxiliary project path names: "server:port:database".
struct AuxPathParts {
  std::string server;
  std::string portText;
  std::string database;
  std::string auxPath;  // the whole text, kept when it named at least a server
};

// Splits at the first ":" (server) and at the next (port text and database). Without a first ":"
// nothing is taken; without a second only the server is.
AuxPathParts ParseAuxPath(std::string_view auxPath);
// "%s:%i:%s" of server, port and database.
std::string FormatAuxPath(std::string_view server, int port, std::string_view database);

// A name that holds a double quote is cut to the text between its first two double quotes (all
// after the first one when there is no second); any other name is returned as it is.
std::string ExtractQuotedText(std::string_view name);

// Environments build sub-projects of the root as "$//name": the server and the tree know them as
// "$/name".
std::string WithoutRootDoubleSlash(std::string_view project);

}  // namespace scc
