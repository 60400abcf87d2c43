#pragma once

#include <cstdint>

#include "plxcore.h"

// A flag is set when every bit of its mask is set.
inline bool plx_flags_has(uint32_t flags, uint32_t mask) { return (flags & mask) == mask; }
