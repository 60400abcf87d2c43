#include "aux_path.h"

#include <cstdio>

namespace scc {

AuxPathParts ParseAuxPath(std::string_view auxPath) {
  AuxPathParts parts;
  const size_t first = auxPath.find(':');
  if (first == std::string_view::npos) return parts;
  parts.server = std::string(auxPath.substr(0, first));
  parts.auxPath = std::string(auxPath);
  const std::string_view rest = auxPath.substr(first + 1);
  const size_t second = rest.find(':');
  if (second == std::string_view::npos) return parts;
  parts.portText = std::string(rest.substr(0, second));
  parts.database = std::string(rest.substr(second + 1));
  return parts;
}

std::string FormatAuxPath(std::string_view server, int port, std::string_view database) {
  return std::string(server) + ":" + std::to_string(port) + ":" + std::string(database);
}

std::string ExtractQuotedText(std::string_view name) {
  const size_t open = name.find('"');
  if (open == std::string_view::npos) return std::string(name);
  const size_t close = name.find('"', open + 1);
  return std::string(name.substr(open + 1, close == std::string_view::npos
                                               ? std::string_view::npos
                                               : close - open - 1));
}

std::string WithoutRootDoubleSlash(std::string_view project) {
  if (project.substr(0, 3) == "$//") return "$/" + std::string(project.substr(3));
  return std::string(project);
}

}  // namespace scc
