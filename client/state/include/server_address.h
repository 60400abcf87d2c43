#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tvn {

// A dotted IPv4 address as twelve digits (10.0.0.5 becomes 010000000005), each group padded
// to three digits; any other text, or a group of more than three digits, comes back as it is.
std::string NormalizeIpAddress(std::string_view text);

// The name of a server's folder among the state folders: the normalised host, cut before its
// first "." after the first character (so a host with and without its domain share a folder),
// lower-cased, with every byte outside [a-z0-9_.-] written as %XX. Nothing for a host that
// leaves "", "." or "..".
std::optional<std::string> ServerFolderKey(std::string_view host);

}  // namespace tvn
