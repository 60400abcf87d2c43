#pragma once

// The two 8-bit encodings that the engine converts itself, in both directions, instead of the
// converter: nearly every file compared is in one of them.
enum plx_byte_charset { PLX_BYTE_CHARSET_NONE = 0, PLX_BYTE_CHARSET_UTF8, PLX_BYTE_CHARSET_LATIN1 };

// Which of them an encoding name (any case) stands for; PLX_BYTE_CHARSET_NONE for the others.
plx_byte_charset plx_byte_charset_of(const char *name);
