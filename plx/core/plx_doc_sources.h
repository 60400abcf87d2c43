#pragma once

#include <apr_pools.h>

#include <cstdint>

#include "plx_diff.h"
#include "plx_document.h"
#include "plx_pool_array.h"
#include "plx_token.h"

// The characters of a stretch of each document, from its first to its last fragment, for the
// intraline comparisons. A line start and a line end count as characters of their own, with
// values outside UTF-16 so that no text matches them; case follows ignore_case, white space
// always counts.
struct plx_char_source {
  const plx_document *docs[3] = {};
  const plx_fragment *first[3] = {};
  const plx_fragment *last[3] = {};
  bool ignore_case = false;
};

// Whether the stretches of the first nsources documents can be compared character by character.
// That comparison costs time and memory of the order of the product of the two lengths, so two
// unrelated blocks of thousands of lines would take hours and more memory than there is; such a
// hunk shows as changed lines only.
bool plx_char_source_fits(const plx_char_source &src, int nsources);

// The values of the line start and line end characters, and the number of character values.
constexpr uint32_t PLX_CHAR_LINE_END = 0x10001;
constexpr uint32_t PLX_CHAR_LINE_START = 0x10002;
constexpr uint32_t PLX_CHAR_CLASSES = PLX_CHAR_LINE_START + 1;

// Appends the values of document d's stretch: each value is its own class, which the comparison
// of class sequences takes as they are (plx_diff2_classes). False when memory runs out.
bool plx_stretch_chars(const plx_char_source &src, int d, plx_pool_array<uint32_t> *out);
// Whether the values [start, start + len) hold a line start or a line end.
bool plx_chars_cover_line_boundary(const plx_pool_array<uint32_t> &chars, int64_t start, int64_t len);
