#include "plx_char_class.h"

#include <locale.h>
#include <wctype.h>

#include <cstdint>
#include <cstring>

namespace plx {
namespace {

// One table for all 65536 units, built once: a lookup per unit is far cheaper than a call into
// the locale for every character of every line compared.
struct CharTables {
  char16_t lower[0x10000];
  uint8_t space[0x10000 / 8];

  CharTables() {
    locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    for (uint32_t c = 0; c < 0x10000; ++c) {
      bool surrogate = c >= 0xD800 && c <= 0xDFFF;
      wint_t l = c;
      bool sp = false;
      if (!surrogate) {
        if (loc) {
          l = towlower_l(c, loc);
          sp = iswspace_l(c, loc) != 0;
        } else if (c < 0x80) {
          l = (c >= 'A' && c <= 'Z') ? c + 32 : c;
          sp = c == ' ' || (c >= 0x09 && c <= 0x0D);
        }
      }
      lower[c] = l < 0x10000 ? static_cast<char16_t>(l) : static_cast<char16_t>(c);
      if (sp) space[c >> 3] |= static_cast<uint8_t>(1u << (c & 7));
    }
    if (loc) freelocale(loc);
  }
};

const CharTables &Tables() {
  static const CharTables tables;
  return tables;
}

}  // namespace

char16_t FoldCase(char16_t c) { return Tables().lower[c]; }

bool IsSpace(char16_t c) { return (Tables().space[c >> 3] >> (c & 7)) & 1; }

int CompareOrdinal(const char16_t *a, const char16_t *b, size_t n) {
  // Most compares are of equal lines (a repeated line against the first one seen), which the
  // library's block compare settles faster than a loop; the loop then finds the order.
  if (std::memcmp(a, b, n * sizeof(char16_t)) == 0) return 0;
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

int CompareNoCase(const char16_t *a, const char16_t *b, size_t n) {
  const CharTables &t = Tables();
  for (size_t i = 0; i < n; ++i) {
    char16_t x = t.lower[a[i]];
    char16_t y = t.lower[b[i]];
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

CharCompare SelectCharCompare(bool ignore_case) {
  return ignore_case ? CompareNoCase : CompareOrdinal;
}

}  // namespace plx
