#pragma once

#include <cstddef>

// Character classes of UTF-16 code units for comparisons. They come from a fixed UTF-8 C
// locale, never from the process locale, so that a comparison gives the same answer whatever
// locale the tool was started in.
namespace plx {

// The lower-case form of a code unit (units without one, surrogates included, map to themselves).
char16_t FoldCase(char16_t c);
bool IsSpace(char16_t c);

// A character compare: -1, 0 or 1 over n units.
using CharCompare = int (*)(const char16_t *a, const char16_t *b, size_t n);

// By the first differing unit, taken unsigned.
int CompareOrdinal(const char16_t *a, const char16_t *b, size_t n);
// By the first unit whose lower-case forms differ.
int CompareNoCase(const char16_t *a, const char16_t *b, size_t n);

CharCompare SelectCharCompare(bool ignore_case);

}  // namespace plx
