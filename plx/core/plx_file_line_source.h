#pragma once

#include <apr_pools.h>

#include <cstdint>

#include "plx_charset.h"
#include "plx_error.h"
#include "plx_fragment.h"
#include "plx_text_buffer.h"
#include "plx_token.h"

// FileLineSource: the lines of a file, mapped and decoded through the encoding list.
struct plx_file_line_source {
  // Set by the caller.
  const char *path = nullptr;
  plx_text_buffer *text = nullptr;  // emptied; its room receives the decoded characters
  apr_pool_t *pool = nullptr;       // for the mapping while decoding
  // Set by plx_file_line_open: the decoded UTF-16 text, in the text buffer's room.
  const char16_t *decoded = u"";
  size_t units = 0;
  const char *encoding = "";
  plx_bom_t bom = PLX_BOM_NONE;
  bool binary = false;  // the decoded text holds a NUL character
};

// Reads the file and decodes it into the text: by its byte-order mark, else by the first name
// of the encoding list that takes all of its bytes.
svn_error_t *plx_file_line_open(plx_file_line_source *s);

// The next line of decoded text: the characters before its terminator, which the cursor passes.
bool plx_file_line_next(const char16_t *text, size_t size, size_t *cursor, uint32_t flags,
                        plx_token_t *line, uint8_t *eol);
