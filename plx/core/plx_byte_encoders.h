#pragma once

#include <cstddef>

// Encoders of UTF-16 text into the two 8-bit encodings that the engine decodes itself, for
// saving: the converter would take several times as long. They write what the converter
// writes, and fail where it fails: on a surrogate without its partner, and for Latin-1 on a
// character above U+00FF.

// The first unit of a surrogate pair: text handed over in pieces must not be cut after it.
inline bool plx_is_high_surrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }

// The most bytes either encoder writes for one UTF-16 unit.
constexpr size_t PLX_MAX_ENCODED_BYTES_PER_UNIT = 3;

// Encodes chars units into out, which holds PLX_MAX_ENCODED_BYTES_PER_UNIT bytes a unit; false
// when a unit cannot be encoded. A surrogate pair must not be cut by the end of the units.
using plx_byte_encoder = bool (*)(const char16_t *text, size_t chars, char *out, size_t *out_bytes);

// The encoder for an encoding name, or null when the converter must do it.
plx_byte_encoder plx_find_byte_encoder(const char *name);

bool plx_encode_utf8(const char16_t *text, size_t chars, char *out, size_t *out_bytes);
bool plx_encode_latin1(const char16_t *text, size_t chars, char *out, size_t *out_bytes);
