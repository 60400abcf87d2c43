#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "plx_char_class.h"
#include "plx_working_file_merge.h"

// A token of the line and character sources: a run of UTF-16 units, or of characters below
// U+0100 kept one byte each (narrow set, text unused).
struct plx_token_t {
  size_t len;
  const char16_t *text;
  const uint8_t *narrow = nullptr;
};

// The n one-byte characters as UTF-16 units in scratch, which only grows (valid until scratch
// changes): a walk widens a line at a time, and a fresh string per line would cost an allocation.
const char16_t *plx_widen(const uint8_t *narrow, size_t n, std::u16string *scratch);

// Compares over the shorter length; of two tokens that agree there the shorter sorts first.
int plx_token_compare(plx::CharCompare compare, const plx_token_t *a, const plx_token_t *b);

// Runs of white space of any length compare equal, white space at the end never matters, white
// space against none is a difference.
int plx_token_compare_ws(plx::CharCompare compare, const plx_token_t *a, const plx_token_t *b);

// Hashes that agree with the compares above: tokens that compare equal hash alike. The
// white-space form hashes the canonical text (runs as one blank, nothing at the end), folded to
// lower case when case is ignored.
uint64_t plx_token_hash(bool ignore_case, const plx_token_t *t);
uint64_t plx_token_hash_ws(bool ignore_case, const plx_token_t *t);
