#pragma once

#include <cstdint>

#include "plx_document.h"
#include "plx_object.h"

// Writing change marks into documents while walking them in step with a hunk list.

// A change-begin or change-end fragment before the cursor.
void plx_insert_mark(plx_document *doc, plx_fragment *cursor, uint8_t kind, uint32_t word, int64_t mark);

// Marks the line at the cursor: its line start and line end get the given numbers and the word,
// each text fragment the word and a number of its own; returns the fragment after the line end.
plx_fragment *plx_mark_line(plx_plx *plx, plx_document *doc, plx_fragment *cursor, int64_t start_mark,
                            int64_t end_mark, uint32_t word);

// Gives the next `count` characters from the cursor (line starts and line ends count one, marks
// nothing) the word, change marks keeping theirs; a text fragment that the stretch ends inside
// is split there. Returns the fragment after the stretch. With word 0 only the split is made.
plx_fragment *plx_mark_chars(plx_plx *plx, plx_document *doc, plx_fragment *cursor, int64_t count,
                             uint32_t word);
