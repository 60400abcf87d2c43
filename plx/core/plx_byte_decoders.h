#pragma once

#include <apr_errno.h>

#include <cstddef>

// Decoders of the two 8-bit encodings that nearly every file compared is in, made here rather
// than by the converter: a file with one non-ASCII character would otherwise go through the
// converter whole, several times slower than widening it. They give what the converter gives:
// the same units, APR_BADCH (70012) for a byte that cannot start or continue a character,
// APR_BADARG (70013) for a character cut off by the end of the bytes or of the buffer. With a
// null buffer they only check the bytes and count the units (size is not read): a document
// decodes its lines one by one once the whole file is known to be in the encoding.

// How many bytes at the start are below 0x80 (text is mostly ASCII, looked at eight bytes a step).
size_t plx_ascii_run(const unsigned char *bytes, size_t count);

// The decoder for an encoding name, or null when the converter must do it.
using plx_byte_decoder = apr_status_t (*)(const char *bytes, size_t count, char16_t *buffer,
                                          size_t size, size_t *out_chars);
plx_byte_decoder plx_find_byte_decoder(const char *name);

apr_status_t plx_decode_utf8(const char *bytes, size_t count, char16_t *buffer, size_t size,
                             size_t *out_chars);
apr_status_t plx_decode_latin1(const char *bytes, size_t count, char16_t *buffer, size_t size,
                               size_t *out_chars);
