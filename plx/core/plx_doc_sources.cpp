#include "plx_doc_sources.h"

namespace {

// Above this product of two stretches' lengths the character comparison is not made: about a
// block of 50 lines of 40 characters against another.
constexpr int64_t kMaxCharProduct = int64_t{1} << 22;

// The number of character tokens of a stretch, stopping once it is known to exceed limit.
int64_t StretchLength(const plx_fragment *first, const plx_fragment *last, int64_t limit) {
  int64_t n = 0;
  for (const plx_fragment *f = first; n <= limit; f = f->next) {
    n += f->count();
    if (f == last || f->kind == PLX_FRAG_END) break;
  }
  return n;
}

}  // namespace

bool plx_char_source_fits(const plx_char_source &src, int nsources) {
  int64_t len[3] = {};
  for (int d = 0; d < nsources; ++d) len[d] = StretchLength(src.first[d], src.last[d], kMaxCharProduct);
  // A three-way comparison also compares the two changed sides with each other.
  for (int i = 0; i < nsources; ++i) {
    for (int j = i + 1; j < nsources; ++j) {
      if (len[i] * len[j] > kMaxCharProduct) return false;
    }
  }
  return true;
}

bool plx_stretch_chars(const plx_char_source &src, int d, plx_pool_array<uint32_t> *out) {
  const plx_document *doc = src.docs[d];
  for (const plx_fragment *f = src.first[d];; f = f->next) {
    if (f->has_text()) {
      if (!out->reserve(out->size() + f->length)) return false;
      for (uint32_t i = 0; i < f->length; ++i) {
        const char16_t c = doc->Unit(f, i);
        out->push_back(src.ignore_case ? plx::FoldCase(c) : c);
      }
    } else if (f->kind == PLX_FRAG_LINE_START) {
      if (!out->push_back(PLX_CHAR_LINE_START)) return false;
    } else if (f->kind == PLX_FRAG_LINE_END) {
      if (!out->push_back(PLX_CHAR_LINE_END)) return false;
    }
    if (f == src.last[d] || f->kind == PLX_FRAG_END) return true;
  }
}

bool plx_chars_cover_line_boundary(const plx_pool_array<uint32_t> &chars, int64_t start, int64_t len) {
  for (int64_t i = start; i < start + len; ++i) {
    if (chars[i] == PLX_CHAR_LINE_START || chars[i] == PLX_CHAR_LINE_END) return true;
  }
  return false;
}
