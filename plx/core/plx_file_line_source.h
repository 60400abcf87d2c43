#pragma once

#include <apr_pools.h>

#include <cstddef>
#include <cstdint>

#include "plx_byte_decoders.h"
#include "plx_charset.h"
#include "plx_error.h"
#include "plx_fragment.h"
#include "plx_pool_array.h"
#include "plx_text_buffer.h"
#include "plx_token.h"

// The lines of a file, decoded through the encoding list into a document's text buffer. In the
// two encodings the engine decodes itself each line goes from the file's bytes straight to its
// place in the buffer; the others are decoded whole into the buffer's room first, and each line
// then moves down over it. Either way a line's text ends up where the buffer would have put it.
class plx_file_lines {
 public:
  // `pool` holds the file's mapping until the object goes.
  plx_file_lines(const char *path, plx_text_buffer *text, apr_pool_t *pool);
  ~plx_file_lines();
  plx_file_lines(const plx_file_lines &) = delete;
  plx_file_lines &operator=(const plx_file_lines &) = delete;

  // Reads the file and picks its encoding: by its byte-order mark, else the first name of the
  // encoding list that takes all of its bytes. Empties the text buffer.
  svn_error_t *Open();
  // The next line: its characters go to the text buffer; their place, their number and the
  // line's end are given back. False after the last line, or when memory ran out.
  bool Next(uint32_t flags, uint32_t *place, size_t *chars, uint8_t *eol);
  bool out_of_memory() const { return out_of_memory_; }
  // After the last line: the room the buffer did not need goes back to the system.
  void Finish() { text_->EndLoad(); }

  // At least the number of characters of the file.
  size_t characters_bound() const { return decoder_ ? count_ : units_; }
  const char *encoding() const { return encoding_; }
  plx_bom_t bom() const { return bom_; }
  bool binary() const { return binary_; }  // the text holds a NUL character

 private:
  svn_error_t *Decode(const char *bytes, size_t size);
  // One encoding's attempt at the bytes; holds_nul tells whether they hold a NUL byte.
  apr_status_t Try(const char *name, const char *bytes, size_t size, bool holds_nul);

  const char *path_;
  plx_text_buffer *text_;
  apr_pool_t *pool_ = nullptr;
  // The file's bytes after any mark, while decoding line by line with decoder_; the pages of
  // the mapping before released_ have been given back.
  const char *bytes_ = nullptr;
  size_t count_ = 0;
  size_t released_ = 0;
  plx_byte_decoder decoder_ = nullptr;
  // Or the decoded text in the buffer's room.
  const char16_t *decoded_ = u"";
  size_t units_ = 0;
  size_t cursor_ = 0;
  plx_pool_array<char16_t> line_units_;  // a UTF-8 line with characters beyond ASCII, decoded
  bool out_of_memory_ = false;
  const char *encoding_ = "";
  plx_bom_t bom_ = PLX_BOM_NONE;
  bool binary_ = false;
};

// The next line of decoded text: the characters before its terminator, which the cursor passes.
bool plx_file_line_next(const char16_t *text, size_t size, size_t *cursor, uint32_t flags,
                        plx_token_t *line, uint8_t *eol);

// The same for the bytes of an encoding whose line ends are the ASCII ones, and in UTF-8 also
// the three bytes of U+2028 and U+2029: the line's bytes start at *start and are *len long.
// *ascii, when asked for, is true when the line's bytes were seen to be ASCII on the way (false:
// they may not be).
bool plx_file_byte_line_next(const char *bytes, size_t size, size_t *cursor, uint32_t flags, bool utf8,
                             size_t *start, size_t *len, uint8_t *eol, bool *ascii = nullptr);
