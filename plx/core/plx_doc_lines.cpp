#include "plx_doc_lines.h"

#include <cstring>

#include "plx_flags.h"
#include "plx_token.h"
#include "plx_token_classes.h"

namespace {

// A line as the comparison reads it: its characters in the form they are kept in.
struct LineText {
  const void *units;
  uint32_t len;   // characters; a document's text stays below 2 GiB
  uint32_t wide;  // 1: UTF-16 units, 0: one byte a character

  static LineText Of(const plx_token_t &t) {
    return t.narrow ? LineText{t.narrow, static_cast<uint32_t>(t.len), 0}
                    : LineText{t.text, static_cast<uint32_t>(t.len), 1};
  }
  plx_token_t token() const {
    return wide ? plx_token_t{len, static_cast<const char16_t *>(units)}
                : plx_token_t{len, nullptr, static_cast<const uint8_t *>(units)};
  }
};

enum class WhiteSpace { kCounts, kIgnored };

// The documents' lines as a token source of plx_token_classes.h. A whole line's text is one
// stretch of its document's buffer and is read in place; a line that an earlier intraline pass
// or an edit cut into pieces is joined into a copy.
template <WhiteSpace kWhiteSpace>
class DocLines {
 public:
  using Token = LineText;

  DocLines(plx_document *const *docs, int ndocs, bool ignore_case, apr_pool_t *copies)
      : ignore_case_(ignore_case), compare_(plx::SelectCharCompare(ignore_case)), copies_(copies) {
    for (int d = 0; d < ndocs; ++d) docs_[d] = docs[d];
  }

  svn_error_t *Open(int source) {
    cursor_[source] = docs_[source]->first();
    return nullptr;
  }
  svn_error_t *Close(int) { return nullptr; }
  svn_error_t *Next(int source, Token *token, bool *more) {
    *more = NextLine(source, token);
    return nullptr;
  }
  // Folds the upper half into the lower one, which both chooses the slot and is kept.
  uint32_t Hash(const Token &t) const {
    const plx_token_t x = t.token();
    const uint64_t h = kWhiteSpace == WhiteSpace::kIgnored ? plx_token_hash_ws(ignore_case_, &x)
                                                           : plx_token_hash(ignore_case_, &x);
    return static_cast<uint32_t>(h ^ (h >> 32));
  }
  bool Equal(const Token &a, const Token &b) const {
    // Nearly every compare is of two equal lines (a line of one document against the line the
    // other had there, a repeated line against its first). Equal texts of the buffer are kept in
    // the same form, so exactly, one block compare settles lines of one form either way.
    if (kWhiteSpace == WhiteSpace::kCounts && !ignore_case_ && a.wide == b.wide)
      return a.len == b.len && std::memcmp(a.units, b.units, size_t{a.len} << a.wide) == 0;
    const plx_token_t x = a.token(), y = b.token();
    return (kWhiteSpace == WhiteSpace::kIgnored ? plx_token_compare_ws(compare_, &x, &y)
                                                : plx_token_compare(compare_, &x, &y)) == 0;
  }
  void Discard(const Token &) {}
  void DiscardAll() { apr_pool_clear(copies_); }
  // One token a line, and one more for change marks after the last line.
  size_t CountHint(int source) const { return static_cast<size_t>(docs_[source]->line_count()) + 1; }

 private:
  bool NextLine(int source, Token *token) {
    const plx_document *doc = docs_[source];
    plx_fragment *f = cursor_[source];
    const plx_fragment *only = nullptr;
    size_t pieces = 0;
    size_t len = 0;
    // Change marks of the last computation stand between lines; after the last line they are
    // all that comes before the end, and they must not make an empty line of their own.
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
      cursor_[source] = f;
      return false;
    }
    // A NUL ends a line like LF does, but a line that ends in NUL and one that ends otherwise are
    // not the same bytes: the NUL stays part of the token, or a\0b and a\nb would compare equal.
    const bool nul_end = (f->kind == PLX_FRAG_LINE_END || f->is_line()) && f->eol == PLX_EOL_NUL;
    const plx_fragment *const first = cursor_[source];
    cursor_[source] = f->kind == PLX_FRAG_END ? f : f->next;
    if (f->is_line()) {
      const uint32_t n = f->line_length();
      if (!nul_end) {
        *token = LineText::Of(doc->TextToken(f, n));
        return true;
      }
      // A whole line that ends in NUL: its text and the NUL.
      char16_t *copy = NewCopy(size_t{n} + 1);
      doc->CopyUnits(f, n, copy);
      copy[n] = u'\0';
      *token = LineText{copy, n + 1, 1};
      return true;
    }
    if (pieces <= 1 && !nul_end) {
      *token = only ? LineText::Of(doc->TextToken(only, len)) : LineText{u"", 0, 1};
      return true;
    }
    // Pieces cut apart by the marks of the last computation, made one again.
    char16_t *copy = NewCopy(len + nul_end);
    size_t n = 0;
    for (const plx_fragment *g = first; g != f; g = g->next) {
      if (!g->has_text()) continue;
      doc->CopyUnits(g, g->length, copy + n);
      n += g->length;
    }
    if (nul_end) copy[n] = u'\0';
    *token = LineText{copy, static_cast<uint32_t>(len + nul_end), 1};
    return true;
  }

  char16_t *NewCopy(size_t units) { return static_cast<char16_t *>(apr_palloc(copies_, units * sizeof(char16_t))); }

  plx_document *docs_[3] = {};
  plx_fragment *cursor_[3] = {};
  bool ignore_case_;
  plx::CharCompare compare_;
  apr_pool_t *copies_;  // joined lines, until the classes are read
};

template <WhiteSpace kWhiteSpace>
svn_error_t *DiffLines(plx_hunk_t **hunks, plx_document *const *docs, int ndocs, bool ignore_case,
                       apr_pool_t *pool) {
  apr_pool_t *copies = nullptr;
  if (apr_pool_create(&copies, pool) != APR_SUCCESS) return PLX_OUT_OF_MEMORY();
  DocLines<kWhiteSpace> src(docs, ndocs, ignore_case, copies);
  svn_error_t *err = plx_diff_source(hunks, &src, ndocs, pool);
  apr_pool_destroy(copies);
  return err;
}

}  // namespace

svn_error_t *plx_diff_doc_lines(plx_hunk_t **hunks, plx_document *const *docs, int ndocs, uint32_t flags,
                                apr_pool_t *pool) {
  const bool ignore_case = plx_flags_has(flags, PLX_FLAG_IGNORE_CASE);
  if (plx_flags_has(flags, PLX_FLAG_IGNORE_WHITESPACE))
    return DiffLines<WhiteSpace::kIgnored>(hunks, docs, ndocs, ignore_case, pool);
  return DiffLines<WhiteSpace::kCounts>(hunks, docs, ndocs, ignore_case, pool);
}
