#include "plx_doc_sources.h"

#include <cstring>

#include "plx_flags.h"

namespace {

plx_doc_line_source &Lines(void *baton) { return *static_cast<plx_doc_line_source *>(baton); }

// A whole line's token is its fragment, tagged in the low bits with its document's index plus
// one: its text is one stretch of that document's buffer, so nothing need be allocated for it.
// Other tokens are plx_token_t records of the pool, whose addresses have those bits clear.
constexpr uintptr_t kTagMask = alignof(plx_fragment) - 1;
static_assert(alignof(plx_fragment) >= 4 && alignof(plx_token_t) >= 4);

void *LineToken(const plx_fragment *f, int source) {
  return reinterpret_cast<void *>(reinterpret_cast<uintptr_t>(f) | uintptr_t(source + 1));
}

plx_token_t Resolve(const plx_doc_line_source &s, void *token) {
  const uintptr_t bits = reinterpret_cast<uintptr_t>(token);
  if (!(bits & kTagMask)) return *static_cast<const plx_token_t *>(token);
  const auto *f = reinterpret_cast<const plx_fragment *>(bits & ~kTagMask);
  return s.docs[(bits & kTagMask) - 1]->TextToken(f, f->line_length());
}

svn_error_t *LineOpen(void *baton, int source) {
  plx_doc_line_source &s = Lines(baton);
  s.compare = plx::SelectCharCompare(s.ignore_case);
  s.cursor[source] = s.docs[source]->first();
  return nullptr;
}

svn_error_t *Close(void *, int) { return nullptr; }

svn_error_t *LineNext(void **token, void *baton, int source) {
  plx_doc_line_source &s = Lines(baton);
  const plx_document *doc = s.docs[source];
  plx_fragment *f = s.cursor[source];
  const plx_fragment *only = nullptr;
  size_t pieces = 0;
  size_t len = 0;
  // Change marks of the last computation stand between lines; after the last line they are all
  // that comes before the end, and they must not make an empty line of their own.
  bool seen = false;
  for (; f->kind != PLX_FRAG_END && f->kind != PLX_FRAG_LINE_END && !f->is_line(); f = f->next) {
    if (f->kind == PLX_FRAG_LINE_START) seen = true;
    if (f->has_text()) {
      only = f;
      ++pieces;
      len += f->length;
    }
  }
  if (f->is_line()) seen = true;
  if (f->kind == PLX_FRAG_END && !seen) {
    s.cursor[source] = f;
    *token = nullptr;
    return nullptr;
  }
  // A NUL ends a line like LF does, but a line that ends in NUL and one that ends otherwise are
  // not the same bytes: the NUL stays part of the token, or a\0b and a\nb would compare equal.
  const bool nul_end = (f->kind == PLX_FRAG_LINE_END || f->is_line()) && f->eol == PLX_EOL_NUL;
  if (f->is_line() && !nul_end) {
    s.cursor[source] = f->next;
    *token = LineToken(f, source);
    return nullptr;
  }
  if (!s.last || !s.last_discarded) {
    s.last = static_cast<plx_token_t *>(apr_palloc(s.pool, sizeof(plx_token_t)));
  }
  s.last_discarded = false;
  if (f->is_line()) {
    // A whole line that ends in NUL: its text and the NUL.
    len = f->line_length();
    char16_t *copy = static_cast<char16_t *>(apr_palloc(s.pool, (len + 1) * sizeof(char16_t)));
    doc->CopyUnits(f, len, copy);
    copy[len] = u'\0';
    *s.last = plx_token_t{len + 1, copy};
    s.cursor[source] = f->next;
    *token = s.last;
    return nullptr;
  }
  if (pieces <= 1 && !nul_end) {
    *s.last = only ? doc->TextToken(only, len) : plx_token_t{0, u""};
  } else {
    // Pieces cut apart by the marks of the last computation, made one again.
    *s.last = plx_token_t{len + nul_end, nullptr};
    char16_t *copy = static_cast<char16_t *>(apr_palloc(s.pool, s.last->len * sizeof(char16_t)));
    size_t n = 0;
    for (const plx_fragment *g = s.cursor[source]; g != f; g = g->next) {
      if (!g->has_text()) continue;
      doc->CopyUnits(g, g->length, copy + n);
      n += g->length;
    }
    if (nul_end) copy[n] = u'\0';
    s.last->text = copy;
  }
  s.cursor[source] = f->kind == PLX_FRAG_END ? f : f->next;
  *token = s.last;
  return nullptr;
}

int LineCompare(void *baton, void *a, void *b) {
  const plx_doc_line_source &s = Lines(baton);
  const plx_token_t x = Resolve(s, a), y = Resolve(s, b);
  // Nearly every compare is of two equal lines (a line of one document against the line the
  // other had there, a repeated line against its first): one block compare settles those
  // without the two calls through the character compare (plx_token_compare makes it for lines
  // kept in one byte a character).
  if (!s.ignore_case && !x.narrow && !y.narrow && x.len == y.len &&
      std::memcmp(x.text, y.text, x.len * sizeof(char16_t)) == 0)
    return 0;
  return plx_token_compare(s.compare, &x, &y);
}
int LineCompareWs(void *baton, void *a, void *b) {
  const plx_doc_line_source &s = Lines(baton);
  const plx_token_t x = Resolve(s, a), y = Resolve(s, b);
  return plx_token_compare_ws(s.compare, &x, &y);
}
uint64_t LineHash(void *baton, void *t) {
  const plx_token_t x = Resolve(Lines(baton), t);
  return plx_token_hash(Lines(baton).ignore_case, &x);
}
uint64_t LineHashWs(void *baton, void *t) {
  const plx_token_t x = Resolve(Lines(baton), t);
  return plx_token_hash_ws(Lines(baton).ignore_case, &x);
}
void LineDiscard(void *baton, void *token) {
  if (Lines(baton).last == token) Lines(baton).last_discarded = true;
}
void LineDiscardAll(void *baton) {
  plx_doc_line_source &s = Lines(baton);
  apr_pool_clear(s.pool);
  s.last = nullptr;
}

// A document gives one token a line, and one more for change marks after its last line.
size_t LineCountHint(void *baton, int source) {
  return static_cast<size_t>(Lines(baton).docs[source]->line_count()) + 1;
}

const plx_fns_t kLines = {LineOpen, Close, LineNext, LineCompare, LineDiscard, LineDiscardAll, LineHash,
                          LineCountHint};
const plx_fns_t kLinesWs = {LineOpen, Close, LineNext, LineCompareWs, LineDiscard, LineDiscardAll,
                            LineHashWs, LineCountHint};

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

const plx_fns_t *plx_select_line_fns(uint32_t flags) {
  return plx_flags_has(flags, PLX_FLAG_IGNORE_WHITESPACE) ? &kLinesWs : &kLines;
}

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
