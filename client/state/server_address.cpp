#include "server_address.h"

#include <cstdio>
#include <vector>

#include "no_case.h"

namespace tvn {

std::string NormalizeIpAddress(std::string_view text) {
  std::vector<std::string_view> groups;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '.') {
      if (text[i] < '0' || text[i] > '9') return std::string(text);
      continue;
    }
    std::string_view group = text.substr(start, i - start);
    // An empty group ("1..2", ".5") is no address either.
    if (group.empty() || group.size() > 3) return std::string(text);
    groups.push_back(group);
    start = i + 1;
  }
  std::string digits;
  for (auto group : groups) digits += std::string(3 - group.size(), '0') + std::string(group);
  return digits.substr(0, 12);
}

std::optional<std::string> ServerFolderKey(std::string_view host) {
  std::string key = NormalizeIpAddress(host);
  size_t dot = key.find('.', 1);
  if (dot != std::string::npos) key.resize(dot);
  std::string encoded;
  for (char c : key) {
    char folded = FoldAscii(c);
    bool plain = (folded >= 'a' && folded <= 'z') || (folded >= '0' && folded <= '9') ||
                 folded == '_' || folded == '.' || folded == '-';
    if (plain) {
      encoded += folded;
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      encoded += escaped;
    }
  }
  if (encoded.empty() || encoded == "." || encoded == "..") return std::nullopt;
  return encoded;
}

}  // namespace tvn
