#include "plx_utf16_check.h"

#include <string.h>
#include <strings.h>

#include <cstdint>
#include <cstring>

namespace {

// Units of the longest line that a text file has without any line end; longer files need one.
constexpr size_t kLongestLine = 4096;
// Units whose high byte is zero must outnumber those whose low byte is zero this many times:
// CJK text has a zero low byte in about one character of a hundred (U+4E00 is common), while its
// ASCII blanks, digits and line ends give a zero high byte much more often. Binary data has
// zero bytes at both offsets alike.
constexpr size_t kHighOverLow = 3;
// Text has next to no zero units (two zero bytes in a unit); binary data has runs of them.
constexpr size_t kUnitsPerZeroUnit = 256;

}  // namespace

bool plx_plausibly_utf16(const char *bytes, size_t count, bool big_endian) {
  // Most files that come here are 8-bit text without a NUL, which the C library rules out fastest.
  if (count % 2 != 0 || !std::memchr(bytes, 0, count)) return false;
  const unsigned char *b = reinterpret_cast<const unsigned char *>(bytes);
  const size_t high = big_endian ? 0 : 1;
  size_t nul_high = 0, nul_low = 0, zero_units = 0;
  bool line_end = false;
  for (size_t i = 0; i < count; i += 2) {
    const unsigned char hi = b[i + high], lo = b[i + (1 - high)];
    nul_high += hi == 0 && lo != 0;
    nul_low += lo == 0 && hi != 0;
    zero_units += (hi | lo) == 0;
    if (!line_end) {
      line_end = (hi == 0 && (lo == '\n' || lo == '\r')) || (hi == 0x20 && (lo == 0x28 || lo == 0x29));
    }
  }
  if (nul_high == 0 || nul_high < nul_low * kHighOverLow) return false;
  if (zero_units * kUnitsPerZeroUnit > count / 2) return false;
  return line_end || count / 2 <= kLongestLine;
}

bool plx_is_utf16_name(const char *name, bool *big_endian) {
  static const char *const prefixes[] = {"utf-16", "utf16", "ucs-2", "ucs2", "iso-10646-ucs-2", "unicode"};
  bool found = false;
  for (const char *p : prefixes) found |= strncasecmp(name, p, std::strlen(p)) == 0;
  if (!found) return false;
  const size_t n = std::strlen(name);
  // The internal forms are in the host's byte order.
  if (strcasestr(name, "internal")) {
    *big_endian = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__;
    return true;
  }
  *big_endian = (n >= 2 && strcasecmp(name + n - 2, "be") == 0) || strcasecmp(name, "unicodebig") == 0;
  return true;
}
