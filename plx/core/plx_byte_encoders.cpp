#include "plx_byte_encoders.h"

#include <cstdint>
#include <cstring>

#include "plx_byte_charset.h"

namespace {

constexpr uint64_t kHighUnitBits = 0xFF80FF80FF80FF80ull;

// Narrows units below 0x80 from `in` while four at a time are all such units; returns how many.
size_t NarrowAsciiRun(const char16_t *in, size_t count, unsigned char *out) {
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    uint64_t v;
    std::memcpy(&v, in + i, sizeof v);
    if (v & kHighUnitBits) break;
    for (size_t k = 0; k < 4; ++k) out[i + k] = static_cast<unsigned char>(in[i + k]);
  }
  return i;
}

bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

bool plx_encode_utf8(const char16_t *text, size_t chars, char *buffer, size_t *out_bytes) {
  unsigned char *out = reinterpret_cast<unsigned char *>(buffer);
  size_t i = 0, n = 0;
  *out_bytes = 0;
  while (i < chars) {
    const char16_t u = text[i];
    if (u < 0x80) {
      // Saved text is mostly ASCII between its other characters: narrow whole runs of it.
      const size_t run = NarrowAsciiRun(text + i, chars - i, out + n);
      i += run, n += run;
      for (; i < chars && text[i] < 0x80; ++i) out[n++] = static_cast<unsigned char>(text[i]);
      continue;
    }
    if (u < 0x800) {
      out[n++] = static_cast<unsigned char>(0xC0 | (u >> 6));
      out[n++] = static_cast<unsigned char>(0x80 | (u & 0x3F));
      ++i;
      continue;
    }
    if (IsLowSurrogate(u)) return false;
    if (!plx_is_high_surrogate(u)) {
      out[n++] = static_cast<unsigned char>(0xE0 | (u >> 12));
      out[n++] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
      out[n++] = static_cast<unsigned char>(0x80 | (u & 0x3F));
      ++i;
      continue;
    }
    if (i + 1 >= chars || !IsLowSurrogate(text[i + 1])) return false;
    const uint32_t cp = 0x10000 + ((uint32_t{u} - 0xD800) << 10) + (uint32_t{text[i + 1]} - 0xDC00);
    out[n++] = static_cast<unsigned char>(0xF0 | (cp >> 18));
    out[n++] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
    out[n++] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
    out[n++] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    i += 2;
  }
  *out_bytes = n;
  return true;
}

bool plx_encode_latin1(const char16_t *text, size_t chars, char *buffer, size_t *out_bytes) {
  unsigned char *out = reinterpret_cast<unsigned char *>(buffer);
  *out_bytes = 0;
  for (size_t i = 0; i < chars; ++i) {
    if (text[i] > 0xFF) return false;
    out[i] = static_cast<unsigned char>(text[i]);
  }
  *out_bytes = chars;
  return true;
}

plx_byte_encoder plx_find_byte_encoder(const char *name) {
  switch (plx_byte_charset_of(name)) {
    case PLX_BYTE_CHARSET_UTF8: return plx_encode_utf8;
    case PLX_BYTE_CHARSET_LATIN1: return plx_encode_latin1;
    case PLX_BYTE_CHARSET_NONE: break;
  }
  return nullptr;
}
