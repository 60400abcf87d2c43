#pragma once

#include <cstddef>
#include <cstdint>
#include <climits>

#include "plxcore.h"

// One element of a document's fragment list.
enum plx_fragment_kind : uint8_t {
  PLX_FRAG_END = PLX_FRAGMENT_END,
  PLX_FRAG_TEXT = PLX_FRAGMENT_TEXT,
  PLX_FRAG_LINE_END = PLX_FRAGMENT_LINE_END,
  PLX_FRAG_LINE_START = PLX_FRAGMENT_LINE_START,
  PLX_FRAG_CHANGE_BEGIN = PLX_FRAGMENT_CHANGE_BEGIN,
  PLX_FRAG_CHANGE_END = PLX_FRAGMENT_CHANGE_END,
  // A whole line in one record: its start, its text and its end, which a walk reports as the
  // three fragments they stand for. Most lines of a document are never cut by a change mark, an
  // intraline run or an edit, so a large document takes one record a line instead of three;
  // a line is expanded into its parts when something must stand inside it.
  PLX_FRAG_LINE = 6,
};

// The terminator a line had in its file; a line end keeps it so that saving writes it back.
enum plx_eol : uint8_t {
  PLX_EOL_NONE = 0,  // the last line of a file that does not end in a terminator
  PLX_EOL_LF,
  PLX_EOL_CRLF,
  PLX_EOL_CR,
  PLX_EOL_NUL,
  PLX_EOL_LS,  // U+2028
  PLX_EOL_PS,  // U+2029
};

// The most characters of one text fragment; a longer line takes several.
constexpr uint32_t PLX_MAX_FRAGMENT_TEXT = (uint32_t{1} << 26) - 1;

// Mark numbers are 32-bit: a computation numbers at most every position and line of its
// documents, which DiffLines holds below 2^31.
constexpr int64_t PLX_MAX_MARK = INT32_MAX;

struct plx_fragment {
  plx_fragment *prev;
  plx_fragment *next;
  int32_t mark;    // -1 when none
  // Text: where its characters are in the document's text buffer, and in which form (a place of
  // plx_text_buffer). A document has three or more fragments for every line, so they are packed
  // into 32 bytes; the buffer is held below 2 GiB.
  uint32_t offset;
  uint32_t word;   // ChangeMark
  uint32_t length : 26; // text: characters; line start and line end: 1; marks and the end: 0
  uint32_t kind : 3;
  uint32_t eol : 3;     // line end: its terminator

  // A whole line keeps its text's length in the low bits of length and, above them, how far
  // its line end's and its text's numbers are from its line start's (mark): marking numbers
  // the parts of a line within a few steps of each other.
  static constexpr uint32_t kLineLengthBits = 20;
  static constexpr uint32_t kMaxLineText = (uint32_t{1} << kLineLengthBits) - 1;
  static constexpr int64_t kMaxLineMarkStep = 8;

  bool has_text() const { return kind == PLX_FRAG_TEXT; }
  bool is_mark() const { return kind == PLX_FRAG_CHANGE_BEGIN || kind == PLX_FRAG_CHANGE_END; }
  bool is_line() const { return kind == PLX_FRAG_LINE; }
  // Characters that the fragment occupies in positions: line starts and line ends count one.
  int64_t count() const {
    if (is_line()) return int64_t{line_length()} + 2;
    return kind == PLX_FRAG_END || is_mark() ? 0 : int64_t{length};
  }
  // Whole lines.
  uint32_t line_length() const { return length & kMaxLineText; }
  int64_t line_end_mark() const { return mark < 0 ? -1 : mark + 1 + ((length >> kLineLengthBits) & 7); }
  int64_t line_text_mark() const { return mark < 0 ? -1 : mark + 1 + ((length >> (kLineLengthBits + 3)) & 7); }
  // Numbers the line's parts; false when they are too far apart to be kept in the record.
  bool SetLineMarks(int64_t start, int64_t end, int64_t text) {
    if (start < 0) {
      if (end >= 0 || text >= 0) return false;
      mark = -1;
      length = line_length();
      return true;
    }
    const int64_t to_end = end - start, to_text = text - start;
    if (to_end < 1 || to_end > kMaxLineMarkStep || to_text < 1 || to_text > kMaxLineMarkStep) return false;
    mark = static_cast<int32_t>(start);
    length = line_length() | uint32_t(to_end - 1) << kLineLengthBits | uint32_t(to_text - 1) << (kLineLengthBits + 3);
    return true;
  }
};
static_assert(sizeof(plx_fragment) == 32);
