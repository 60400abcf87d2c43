#pragma once

#include <cstddef>

// Whether bytes without a byte-order mark can be UTF-16 text. Any even number of bytes
// converts from UTF-16 without an error, so trying a UTF-16 name of the encoding list on a file
// that is not UTF-16 would always "succeed" and turn a Latin-1 file into CJK garbage; the trial
// counts as failed unless the bytes look like UTF-16 text:
// - an even count;
// - NUL bytes present, and nearly all of them in the high byte of a unit (the odd offsets for
//   little-endian, the even ones for big-endian): text has many characters below U+0100
//   (blanks, digits, line ends) and few whose low byte is zero, and next to no zero units;
// - at least one line end (CR, LF, U+2028, U+2029) when it is longer than a line can be.
bool plx_plausibly_utf16(const char *bytes, size_t count, bool big_endian);

// Whether an encoding name is one of the UTF-16 (UCS-2) forms, and in which byte order the
// converter reads it without a mark (little-endian unless the name says otherwise).
bool plx_is_utf16_name(const char *name, bool *big_endian);
