#pragma once

#include <apr_pools.h>
#include <svn_error.h>

#include <cstdint>

#include "plx_fragment.h"
#include "plx_object.h"

// How a three-way hunk is marked: one ChangeMark word per document, which document's line
// numbers each document shares (its own index when none), the counter it counts in (-1: none)
// and whether it is compared character by character.
struct plx_three_way_words {
  uint32_t word[3];
  int share[3];
  int counter;
  bool intraline;
};

// False when the hunk is not marked at all: a common stretch with no lines in ORIGINAL, or a
// shape that no hunk can have.
bool plx_three_way_line_words(int type, const int64_t lines[3], plx_three_way_words *out);

// The intraline comparison of one three-way hunk between its change-begin and change-end
// fragments; line_words are the hunk's line-level words of the three documents.
svn_error_t *plx_three_way_intraline(plx_plx *plx, plx_fragment *const begin[3],
                                     plx_fragment *const end[3], const uint32_t line_words[3],
                                     apr_pool_t *pool);
