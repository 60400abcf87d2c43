#include "plx_byte_decoders.h"

#include <cstdint>
#include <cstring>

#include "plx_byte_charset.h"

namespace {

constexpr uint64_t kHighBits = 0x8080808080808080ull;

// Widens bytes below 0x80 from `in` while eight at a time are all such bytes; returns how many.
size_t WidenAsciiRun(const unsigned char *in, size_t count, char16_t *out) {
  size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t v;
    std::memcpy(&v, in + i, sizeof v);
    if (v & kHighBits) break;
    for (size_t k = 0; k < 8; ++k) out[i + k] = in[i + k];
  }
  return i;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Bytes of the sequence that a lead byte starts, as the converter counts them (it still knows
// the old five- and six-byte forms, to report them cut off rather than invalid); 0 for a byte
// that starts none.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF8) return 4;
  if (lead < 0xFC) return 5;
  if (lead < 0xFE) return 6;
  return 0;
}

// A whole sequence is a character when it is no overlong form, no surrogate and not above
// U+10FFFF.
bool IsCharacter(uint32_t cp, size_t len) {
  static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  return len <= 4 && cp >= kLeast[len] && (cp < 0xD800 || cp > 0xDFFF) && cp <= 0x10FFFF;
}

}  // namespace

apr_status_t plx_decode_utf8(const char *bytes, size_t count, char16_t *buffer, size_t size,
                             size_t *out_chars) {
  const unsigned char *in = reinterpret_cast<const unsigned char *>(bytes);
  size_t i = 0, n = 0;
  while (i < count) {
    if (in[i] < 0x80) {
      // Text is mostly ASCII between its other characters: widen whole runs of it.
      size_t room = size - n;
      size_t run = WidenAsciiRun(in + i, count - i < room ? count - i : room, buffer + n);
      i += run, n += run;
      for (; i < count && n < size && in[i] < 0x80; ++i) buffer[n++] = in[i];
      if (i < count && n == size && in[i] < 0x80) break;
      continue;
    }
    const unsigned char lead = in[i];
    const size_t len = SequenceLength(lead);
    if (len == 0) {
      *out_chars = n;
      return APR_BADCH;
    }
    // Cut off by the end while what there is could go on: reported as cut off, as the
    // converter does, even where the whole would not have been a character.
    for (size_t k = 1; k < len; ++k) {
      if (i + k >= count) {
        *out_chars = n;
        return APR_BADARG;
      }
      if (!IsContinuation(in[i + k])) {
        *out_chars = n;
        return APR_BADCH;
      }
    }
    uint32_t cp = lead & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (in[i + k] & 0x3F);
    if (!IsCharacter(cp, len)) {
      *out_chars = n;
      return APR_BADCH;
    }
    const size_t units = cp > 0xFFFF ? 2 : 1;
    if (n + units > size) break;
    if (units == 2) {
      cp -= 0x10000;
      buffer[n++] = static_cast<char16_t>(0xD800 + (cp >> 10));
      buffer[n++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      buffer[n++] = static_cast<char16_t>(cp);
    }
    i += len;
  }
  *out_chars = n;
  return i < count ? APR_BADARG : APR_SUCCESS;
}

apr_status_t plx_decode_latin1(const char *bytes, size_t count, char16_t *buffer, size_t size,
                               size_t *out_chars) {
  const unsigned char *in = reinterpret_cast<const unsigned char *>(bytes);
  const size_t n = count < size ? count : size;
  for (size_t i = 0; i < n; ++i) buffer[i] = in[i];
  *out_chars = n;
  return n < count ? APR_BADARG : APR_SUCCESS;
}

plx_byte_decoder plx_find_byte_decoder(const char *name) {
  switch (plx_byte_charset_of(name)) {
    case PLX_BYTE_CHARSET_UTF8: return plx_decode_utf8;
    case PLX_BYTE_CHARSET_LATIN1: return plx_decode_latin1;
    case PLX_BYTE_CHARSET_NONE: break;
  }
  return nullptr;
}
