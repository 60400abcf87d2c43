#pragma once

#include <cstdint>
#include <optional>

namespace tvn {

// Seconds since 1970-01-01 00:00 UTC, as time_t; absent when not known.
using TimeValue = std::optional<int64_t>;

}  // namespace tvn
