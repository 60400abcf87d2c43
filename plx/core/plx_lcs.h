#pragma once

#include <apr_pools.h>

#include <cstddef>
#include <cstdint>

#include "plx_pool_array.h"

// A matched run: len tokens from a in sequence 0 equal len tokens from b in sequence 1 (0-based).
struct plx_run_t {
  uint32_t a;
  uint32_t b;
  uint32_t len;
};

// The furthest-point array holds offsets as 32-bit numbers; a longer sequence is refused.
constexpr size_t PLX_LCS_MAX_LENGTH = size_t{1} << 29;

// The longest common subsequence of two sequences of token classes (equal tokens have equal
// class numbers below nclasses), as runs in ascending order followed by the end run
// {na, nb, 0}; matched runs are slid towards the ends of the sequences so that an insertion or
// deletion stands before a run of equal tokens rather than after it. False when memory runs out
// or a sequence is longer than PLX_LCS_MAX_LENGTH.
bool plx_lcs(const uint32_t *a, size_t na, const uint32_t *b, size_t nb, uint32_t nclasses,
             plx_pool_array<plx_run_t> *runs, apr_pool_t *pool);
