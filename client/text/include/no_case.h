#pragma once

#include <string>
#include <string_view>

// Server names (projects, files, users, database keys) compare without regard to case, as on
// the server; so do the settings switches that are read in any letter case. The fold is ASCII
// only: names are bytes in the user's code page (UTF-8 here), and folding single bytes of a
// multi-byte character would corrupt it.
namespace tvn {

inline char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// The text with every ASCII letter in lower case: a key under which names that differ only in
// case are one.
inline std::string FoldedAscii(std::string text) {
  for (char &c : text) c = FoldAscii(c);
  return text;
}

inline bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

inline int CompareNoCase(std::string_view a, std::string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(FoldAscii(a[i]));
    unsigned char y = static_cast<unsigned char>(FoldAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace tvn
