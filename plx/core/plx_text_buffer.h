#pragma once

#include <apr_pools.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "plx_pool_array.h"
#include "plx_token.h"

// A document's characters. Each run of text (a line as loaded, a piece an edit copies in) is kept
// in one byte a character when all of its characters are below U+0100, as nearly every line of
// most files is, and in UTF-16 units otherwise: a document of mostly Latin text takes half the
// memory, and a comparison reads half the bytes. A run's place is the byte offset where it
// starts, with kWide set for the two-byte form (which starts on an even offset). Equal texts are
// always in the same form, so that the comparison's fast path can compare their bytes.
class plx_text_buffer {
 public:
  static constexpr uint32_t kWide = uint32_t{1} << 31;
  // The most bytes the buffer holds: places stay below kWide.
  static constexpr size_t kMaxBytes = kWide - 1;

  explicit plx_text_buffer(apr_pool_t *parent) : bytes_(parent) {}

  void clear() { bytes_.clear(); }

  static bool IsWide(uint32_t place) { return (place & kWide) != 0; }
  // The place n characters further into the run at `place`.
  static uint32_t Advance(uint32_t place, size_t n) {
    return place + static_cast<uint32_t>(IsWide(place) ? 2 * n : n);
  }

  char16_t At(uint32_t place, size_t i) const { return IsWide(place) ? Wide(place)[i] : Narrow(place)[i]; }
  // The run of n characters at `place` as a token, in its own form.
  plx_token_t Token(uint32_t place, size_t n) const;
  // The run's characters as UTF-16 units: the buffer's own for the two-byte form, else widened
  // into scratch (valid until scratch changes).
  const char16_t *Units(uint32_t place, size_t n, std::u16string *scratch) const;
  void CopyUnits(uint32_t place, size_t n, char16_t *out) const;

  // Appends a copy of another buffer's run, in the form it has there; false when this buffer
  // would pass kMaxBytes or memory runs out.
  bool AppendCopy(const plx_text_buffer &from, uint32_t place, size_t n, uint32_t *copy);

  // Loading, into the emptied buffer: room for up to `bytes` bytes of text, taken from the
  // system only as it is written; false when it would pass kMaxBytes or memory runs out.
  bool BeginLoad(size_t bytes);
  // Or room for a file's decoded UTF-16 text at the start of the emptied buffer, which the runs
  // then move down over (null on failure, as above).
  char16_t *DecodeRoom(size_t units);
  // Then, line by line, each run goes to the end of the text in the form its characters need and
  // its place is returned. The units may lie in the buffer's own decoded room at or beyond the
  // run's place: each is read before anything is written over it.
  uint32_t AppendUnits(const char16_t *units, size_t n);
  // A run already known to be one byte a character (Latin-1, or ASCII in any encoding).
  uint32_t AppendNarrow(const uint8_t *bytes, size_t n);
  // After the last run: the room beyond the text goes back to the system.
  void EndLoad();

 private:
  const uint8_t *Narrow(uint32_t place) const { return bytes_.data() + place; }
  const char16_t *Wide(uint32_t place) const {
    return reinterpret_cast<const char16_t *>(bytes_.data() + (place & ~kWide));
  }
  // Makes room for `more` bytes at the end; a two-byte run may need one more to start even.
  bool Reserve(size_t more);
  // Where a two-byte run put at the end starts: the size rounded up to even.
  size_t WideStart() const { return (bytes_.size() + 1) & ~size_t{1}; }

  plx_pool_array<uint8_t> bytes_;
};
