#include "plx_byte_decoders.h"

#include <cstdint>
#include <cstring>

#include "plx_byte_charset.h"

namespace {

constexpr uint64_t kHighBits = 0x8080808080808080ull;

// Where decoded units go: into a buffer of a given size, or nowhere when the bytes are only
// checked.
class UnitWriter {
 public:
  UnitWriter(char16_t *buffer, size_t size) : out_(buffer), size_(size) {}
  size_t units() const { return n_; }
  bool Room(size_t units) const { return n_ + units <= size_; }
  void Put(char16_t unit) { out_[n_++] = unit; }
  // Takes the bytes below 0x80 at the start of `in` that there is room for; returns how many.
  size_t AsciiRun(const unsigned char *in, size_t count) {
    const size_t run = plx_ascii_run(in, count < size_ - n_ ? count : size_ - n_);
    for (size_t i = 0; i < run; ++i) out_[n_ + i] = in[i];
    n_ += run;
    return run;
  }

 private:
  char16_t *out_;
  size_t size_;
  size_t n_ = 0;
};

class UnitCounter {
 public:
  size_t units() const { return n_; }
  bool Room(size_t) const { return true; }
  void Put(char16_t) { ++n_; }
  size_t AsciiRun(const unsigned char *in, size_t count) {
    const size_t run = plx_ascii_run(in, count);
    n_ += run;
    return run;
  }

 private:
  size_t n_ = 0;
};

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

template <typename Out>
apr_status_t DecodeUtf8(const unsigned char *in, size_t count, Out &out) {
  size_t i = 0;
  while (i < count) {
    if (in[i] < 0x80) {
      // Text is mostly ASCII between its other characters: whole runs of it go at once.
      const size_t run = out.AsciiRun(in + i, count - i);
      if (run == 0) break;  // no room left
      i += run;
      continue;
    }
    const unsigned char lead = in[i];
    const size_t len = SequenceLength(lead);
    if (len == 0) return APR_BADCH;
    // Cut off by the end while what there is could go on: reported as cut off, as the
    // converter does, even where the whole would not have been a character.
    for (size_t k = 1; k < len; ++k) {
      if (i + k >= count) return APR_BADARG;
      if (!IsContinuation(in[i + k])) return APR_BADCH;
    }
    uint32_t cp = lead & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (in[i + k] & 0x3F);
    if (!IsCharacter(cp, len)) return APR_BADCH;
    const size_t units = cp > 0xFFFF ? 2 : 1;
    if (!out.Room(units)) break;
    if (units == 2) {
      cp -= 0x10000;
      out.Put(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.Put(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.Put(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return i < count ? APR_BADARG : APR_SUCCESS;
}

}  // namespace

size_t plx_ascii_run(const unsigned char *bytes, size_t count) {
  size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t v;
    std::memcpy(&v, bytes + i, sizeof v);
    if (v & kHighBits) break;
  }
  while (i < count && bytes[i] < 0x80) ++i;
  return i;
}

apr_status_t plx_decode_utf8(const char *bytes, size_t count, char16_t *buffer, size_t size,
                             size_t *out_chars) {
  const unsigned char *in = reinterpret_cast<const unsigned char *>(bytes);
  if (!buffer) {
    UnitCounter counter;
    const apr_status_t st = DecodeUtf8(in, count, counter);
    *out_chars = counter.units();
    return st;
  }
  UnitWriter writer(buffer, size);
  const apr_status_t st = DecodeUtf8(in, count, writer);
  *out_chars = writer.units();
  return st;
}

apr_status_t plx_decode_latin1(const char *bytes, size_t count, char16_t *buffer, size_t size,
                               size_t *out_chars) {
  const unsigned char *in = reinterpret_cast<const unsigned char *>(bytes);
  const size_t n = !buffer || count < size ? count : size;
  if (buffer) {
    for (size_t i = 0; i < n; ++i) buffer[i] = in[i];
  }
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
