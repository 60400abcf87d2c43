#pragma once

#include <apr_pools.h>

#include <cstdint>

#include "plx_charset.h"
#include "plx_diff.h"
#include "plx_fragment.h"
#include "plx_pool_array.h"
#include "plx_token.h"

// FileLineSource: the lines of a file, mapped and decoded through the encoding list.
struct plx_file_line_t {
  plx_token_t token;
  uint8_t eol;  // plx_eol
};

struct plx_file_line_source {
  // Set by the caller.
  const char *path = nullptr;
  uint32_t flags = 0;
  plx_pool_array<char16_t> *text = nullptr;  // receives the decoded characters
  apr_pool_t *pool = nullptr;                // for tokens and for the mapping while decoding
  // Set by open.
  const char *encoding = "";
  plx_bom_t bom = PLX_BOM_NONE;
  bool binary = false;  // the decoded text holds a NUL character
  size_t cursor = 0;
  plx::CharCompare compare = nullptr;
  bool ignore_case = false;
  plx_file_line_t *last = nullptr;
  bool last_discarded = false;
};

// The baton of the file line tables: one source per source number.
struct plx_file_line_sources {
  plx_file_line_source source[3];
};

// The exact table, or the white-space-insensitive one when flag 0x1 is set.
const plx_fns_t *plx_select_file_line_fns(uint32_t flags);

// The next line of decoded text: the characters before its terminator, which the cursor passes.
bool plx_file_line_next(const char16_t *text, size_t size, size_t *cursor, uint32_t flags,
                        plx_token_t *line, uint8_t *eol);
