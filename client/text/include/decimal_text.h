#pragma once

#include <charconv>
#include <string_view>

namespace tvn {

// A whole text as a decimal number of type Number: digits with an optional leading '-' and
// nothing else, in range. Lines of reply bodies and state files are read this way, so that a
// damaged line is recognised as damage rather than read as some other number.
template <typename Number>
bool ParseDecimal(std::string_view text, Number& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace tvn
