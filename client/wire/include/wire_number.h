#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Numbers in header values and code lines, read without undefined behaviour.
namespace wire {

// As C's atoi reads it: leading blanks, an optional sign, the digits up to the first non-digit,
// 0 without digits. A value outside 32 bits is reported instead of being wrapped.
std::optional<int32_t> ParseAtoi(std::string_view text);

// A byte count from the peer: optional leading blanks, decimal digits and nothing else, at most
// `limit`. Anything else is refused rather than guessed at.
std::optional<int32_t> ParseByteCount(std::string_view text, int32_t limit);

} // namespace wire
