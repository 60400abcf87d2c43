// Comparisons of the console client's words and server names: ASCII letters without regard to
// case, every other byte exactly (names are multibyte text in the user's code page).
#pragma once

#include <string_view>

bool equals_nocase(std::string_view a, std::string_view b);
// True when `part` is not empty and `whole` begins with it.
bool is_leading_part_nocase(std::string_view part, std::string_view whole);
// True when `text` begins with `prefix` (an empty prefix always matches).
bool starts_with_nocase(std::string_view text, std::string_view prefix);
