#include "plx_token.h"

#include <bit>
#include <cstring>
#include <string>

namespace {

// The compares work on UTF-16 units; a token kept in one byte a character is widened first.
// One scratch per side and thread: the comparison may run on two threads.
struct Widened {
  plx_token_t a;
  plx_token_t b;
};

plx_token_t Widen(const plx_token_t *t, std::u16string *scratch) {
  if (!t->narrow) return *t;
  return plx_token_t{t->len, plx_widen(t->narrow, t->len, scratch)};
}

// Whether two tokens in one byte a character hold the same bytes: equal under every compare, and
// nearly every compare is of two equal lines, which need not be widened for it.
bool SameBytes(const plx_token_t *a, const plx_token_t *b) {
  return a->narrow && b->narrow && a->len == b->len && std::memcmp(a->narrow, b->narrow, a->len) == 0;
}

Widened WidenBoth(const plx_token_t *a, const plx_token_t *b) {
  thread_local std::u16string scratch_a, scratch_b;
  return Widened{Widen(a, &scratch_a), Widen(b, &scratch_b)};
}

}  // namespace

const char16_t *plx_widen(const uint8_t *narrow, size_t n, std::u16string *scratch) {
  if (scratch->size() < n) scratch->resize(n);
  char16_t *out = scratch->data();
  for (size_t i = 0; i < n; ++i) out[i] = narrow[i];
  return out;
}

namespace {

// Four units in the lowest bits first, as a little-endian host reads four UTF-16 units.
template <typename Unit>
uint64_t FourUnits(const Unit *u) {
  if constexpr (sizeof(Unit) == 2 && std::endian::native == std::endian::little) {
    uint64_t v;
    std::memcpy(&v, u, sizeof v);
    return v;
  } else if constexpr (sizeof(Unit) == 1 && std::endian::native == std::endian::little) {
    // Four bytes read at once and spread into the four 16-bit places.
    uint32_t bytes;
    std::memcpy(&bytes, u, sizeof bytes);
    uint64_t v = bytes;
    v = (v | v << 16) & 0x0000FFFF0000FFFFull;
    return (v | v << 8) & 0x00FF00FF00FF00FFull;
  } else {
    return uint64_t{u[0]} | uint64_t{u[1]} << 16 | uint64_t{u[2]} << 32 | uint64_t{u[3]} << 48;
  }
}

constexpr uint64_t kHashSeed = 0xA0761D6478BD642Full;
constexpr uint64_t kHashOdd = 0xE7037ED1A0B428DBull;

// The 128-bit product's halves folded into one: every bit of either factor reaches the result.
uint64_t FoldedProduct(uint64_t x, uint64_t y) {
  const unsigned __int128 p = static_cast<unsigned __int128>(x) * y;
  return static_cast<uint64_t>(p) ^ static_cast<uint64_t>(p >> 64);
}

// The hashes are of the units' values, so that a token hashes alike in either form.
template <typename Unit>
uint64_t HashUnits(bool ignore_case, const Unit *text, size_t len) {
  if (ignore_case) {
    uint64_t h = len;
    for (size_t i = 0; i < len; ++i) h = plx_hash_step(h, plx::FoldCase(text[i]));
    return h;
  }
  // Eight units a multiplication of 64 by 64 bits, whose two halves are folded together. The
  // last eight units are read at once even where they overlap the eight before, and a shorter
  // token in two or three reads, chosen by its length alone: the usual loop over the last few
  // units, ending at a different place on nearly every line, was a good part of hashing all the
  // lines of two files.
  uint64_t seed = len ^ kHashSeed;
  uint64_t a = 0, b = 0;
  if (len >= 8) {
    for (size_t i = 0; i + 8 < len; i += 8) seed = FoldedProduct(FourUnits(text + i) ^ kHashOdd, FourUnits(text + i + 4) ^ seed);
    a = FourUnits(text + len - 8);
    b = FourUnits(text + len - 4);
  } else if (len >= 4) {
    a = FourUnits(text);
    b = FourUnits(text + len - 4);
  } else if (len > 0) {
    a = uint64_t{text[0]} | uint64_t{text[len / 2]} << 16 | uint64_t{text[len - 1]} << 32;
  }
  return FoldedProduct(kHashOdd ^ len, FoldedProduct(a ^ kHashOdd, b ^ seed));
}

template <typename Unit>
uint64_t HashUnitsWs(bool ignore_case, const Unit *text, size_t len) {
  // A run of white space contributes one blank, and only once a character follows it: that is
  // the canonical text under which plx_token_compare_ws calls two tokens equal.
  uint64_t h = 0;
  bool pending_space = false;
  for (size_t i = 0; i < len; ++i) {
    const char16_t c = text[i];
    if (plx::IsSpace(c)) {
      pending_space = true;
      continue;
    }
    if (pending_space) {
      h = plx_hash_step(h, u' ');
      pending_space = false;
    }
    h = plx_hash_step(h, ignore_case ? plx::FoldCase(c) : c);
  }
  return h;
}

}  // namespace

int plx_token_compare(plx::CharCompare compare, const plx_token_t *a, const plx_token_t *b) {
  if (SameBytes(a, b)) return 0;
  if (a->narrow || b->narrow) {
    const Widened w = WidenBoth(a, b);
    return plx_token_compare(compare, &w.a, &w.b);
  }
  size_t n = a->len < b->len ? a->len : b->len;
  int r = compare(a->text, b->text, n);
  if (a->len == b->len) return r;
  return a->len < b->len ? -1 : 1;
}

int plx_token_compare_ws(plx::CharCompare compare, const plx_token_t *a, const plx_token_t *b) {
  if (SameBytes(a, b)) return 0;
  if (a->narrow || b->narrow) {
    const Widened w = WidenBoth(a, b);
    return plx_token_compare_ws(compare, &w.a, &w.b);
  }
  if (a->len == b->len && compare(a->text, b->text, a->len) == 0) return 0;
  size_t la = a->len;
  size_t lb = b->len;
  while (la > 0 && plx::IsSpace(a->text[la - 1])) --la;
  while (lb > 0 && plx::IsSpace(b->text[lb - 1])) --lb;
  if (la == 0) return lb == 0 ? 0 : -1;
  size_t i = 0;
  size_t j = 0;
  while (i < la && j < lb) {
    if (plx::IsSpace(a->text[i]) && plx::IsSpace(b->text[j])) {
      while (i < la && plx::IsSpace(a->text[i])) ++i;
      while (j < lb && plx::IsSpace(b->text[j])) ++j;
      continue;
    }
    int r = compare(a->text + i, b->text + j, 1);
    if (r != 0) return r;
    ++i;
    ++j;
  }
  if (i == la) return j == lb ? 0 : -1;
  return 1;
}

uint64_t plx_token_hash(bool ignore_case, const plx_token_t *t) {
  return t->narrow ? HashUnits(ignore_case, t->narrow, t->len) : HashUnits(ignore_case, t->text, t->len);
}

uint64_t plx_token_hash_ws(bool ignore_case, const plx_token_t *t) {
  return t->narrow ? HashUnitsWs(ignore_case, t->narrow, t->len) : HashUnitsWs(ignore_case, t->text, t->len);
}
