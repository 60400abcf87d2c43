#include "plx_document.h"

#include <apr_strings.h>

#include <algorithm>
#include <cstring>

#include "platform/file_attributes.h"
#include "plx_error.h"
#include "plx_file_line_source.h"
#include "plx_flags.h"
#include "plx_huge_alloc.h"
#include "plx_save_writer.h"

namespace {

const char16_t *EolText(uint8_t eol, size_t *len) {
  static const char16_t lf[] = u"\n", crlf[] = u"\r\n", cr[] = u"\r", nul[] = {0}, ls[] = u"\u2028",
                        ps[] = u"\u2029";
  *len = 1;
  switch (eol) {
    case PLX_EOL_LF: return lf;
    case PLX_EOL_CRLF: *len = 2; return crlf;
    case PLX_EOL_CR: return cr;
    case PLX_EOL_NUL: return nul;
    case PLX_EOL_LS: return ls;
    case PLX_EOL_PS: return ps;
    default: *len = 0; return lf;
  }
}

}  // namespace

plx_document::plx_document(apr_pool_t *parent, int index)
    : pool_(nullptr), index_(index), text_(parent), changes_(parent) {
  apr_pool_create(&pool_, parent);
  apr_pool_create(&frag_pool_, pool_);
  Clear();
}

plx_document::~plx_document() { apr_pool_destroy(pool_); }

void plx_document::Clear() {
  binary_ = false;
  apr_pool_clear(frag_pool_);
  free_ = nullptr;
  slab_left_ = 0;
  slab_total_ = 0;
  head_ = end_ = nullptr;
  end_ = NewFragment(PLX_FRAG_END);
  head_ = end_;
  lines_ = 0;
  size_ = 0;
  cursor_ = nullptr;
  near_ = nullptr;
  text_.clear();
  changes_.clear();
}

void plx_document::TakeFragmentBlock(size_t n) {
  // A document has several fragments for every line; taken one by one, each block of the pool
  // would hold two hundred of them, and every block costs the system a mapping.
  if (n < kFragmentSlab) n = kFragmentSlab;
  slab_ = static_cast<plx_fragment *>(plx_palloc_huge(frag_pool_, n * sizeof(plx_fragment)));
  slab_left_ = n;
  slab_total_ += n;
}

plx_fragment *plx_document::NewFragment(uint8_t kind) {
  plx_fragment *f = free_;
  if (f) {
    free_ = f->next;
  } else {
    // Blocks grow with the document so that a large one is mostly in blocks big enough for
    // huge pages.
    if (slab_left_ == 0) TakeFragmentBlock(slab_total_ < kMaxFragmentSlab ? slab_total_ : kMaxFragmentSlab);
    f = slab_++;
    --slab_left_;
  }
  f->prev = f->next = nullptr;
  f->mark = -1;
  f->offset = 0;
  f->word = PLX_MARK_NONE;
  f->length = (kind == PLX_FRAG_LINE_START || kind == PLX_FRAG_LINE_END) ? 1 : 0;
  f->kind = kind;
  f->eol = PLX_EOL_NONE;
  return f;
}

void plx_document::Link(plx_fragment *f, plx_fragment *before) {
  f->next = before;
  f->prev = before ? before->prev : nullptr;
  if (f->prev) {
    f->prev->next = f;
  } else {
    head_ = f;
  }
  if (before) before->prev = f;
}

plx_fragment *plx_document::InsertBefore(plx_fragment *at, uint8_t kind) {
  plx_fragment *f = NewFragment(kind);
  Link(f, at);
  // A fragment that takes positions moves everything after it: the remembered place may be
  // among those, so it is forgotten (marks take none and keep it).
  if (!f->is_mark()) cursor_ = nullptr;
  // A mark before a line's first fragment becomes its first, and a line end moves every line
  // after it.
  near_ = nullptr;
  if (kind == PLX_FRAG_LINE_END) ++lines_;
  size_ += f->count();
  return f;
}

void plx_document::Unlink(plx_fragment *f) {
  if (f == cursor_ || f->count() > 0) cursor_ = nullptr;
  near_ = nullptr;
  if (f->prev) {
    f->prev->next = f->next;
  } else {
    head_ = f->next;
  }
  f->next->prev = f->prev;
  if (f->kind == PLX_FRAG_LINE_END || f->is_line()) --lines_;
  size_ -= f->count();
  f->next = free_;
  free_ = f;
}

plx_fragment *plx_document::SplitText(plx_fragment *f, uint32_t at) {
  plx_fragment *second = NewFragment(PLX_FRAG_TEXT);
  Link(second, f->next);
  second->offset = plx_text_buffer::Advance(f->offset, at);
  second->length = f->length - at;
  second->word = f->word;
  f->length = at;
  return second;
}

void plx_document::Expand(plx_fragment *f) {
  if (!f->is_line()) return;
  const uint32_t len = f->line_length();
  const int64_t text_mark = f->line_text_mark(), end_mark = f->line_end_mark();
  // The parts are linked without InsertBefore: the line's positions and its count of lines stay
  // what they were, and so does the place remembered for Locate.
  plx_fragment *end = NewFragment(PLX_FRAG_LINE_END);
  Link(end, f->next);
  end->mark = static_cast<int32_t>(end_mark);
  end->word = f->word;
  end->eol = f->eol;
  if (len > 0) {
    plx_fragment *text = NewFragment(PLX_FRAG_TEXT);
    Link(text, end);
    text->offset = f->offset;
    text->length = len;
    text->mark = static_cast<int32_t>(text_mark);
    text->word = f->word;
  }
  f->kind = PLX_FRAG_LINE_START;
  f->length = 1;
  f->offset = 0;
  f->eol = PLX_EOL_NONE;
}

void plx_document::ExpandChange(plx_fragment *first) {
  for (plx_fragment *f = first; f != end_ && f->kind != PLX_FRAG_CHANGE_END; f = f->next) Expand(f);
}

plx_fragment *plx_document::At(int64_t pos) {
  int64_t start = 0;
  plx_fragment *f = Locate(pos, &start);
  if (f->is_line() && start < pos) {
    Expand(f);
    f = Locate(pos, &start);
  }
  if (f->has_text() && start < pos) {
    f = SplitText(f, static_cast<uint32_t>(pos - start));
    cursor_ = f;
    cursor_pos_ = pos;
  }
  return f;
}

plx_fragment *plx_document::InsertRun(plx_fragment *before, int64_t pos, uint8_t kind, int64_t offset,
                                      int64_t count, uint8_t eol, int64_t mark) {
  plx_fragment *f = InsertBefore(before, kind);
  if (kind == PLX_FRAG_TEXT) {
    f->offset = static_cast<uint32_t>(offset);  // the buffer is held below 4G units
    f->length = static_cast<uint32_t>(count);
    size_ += count;
  }
  f->eol = eol;
  f->mark = mark;
  f->word = 1;
  cursor_ = f;
  cursor_pos_ = pos;
  return f;
}

void plx_document::RemoveRun(int64_t pos, int64_t n) {
  plx_fragment *f = At(pos);
  while (n > 0 && f != end_) {
    plx_fragment *next = f->next;
    if (f->is_mark()) {
      f = next;
      continue;
    }
    if (f->is_line() && f->count() > n) {
      Expand(f);
      continue;
    }
    if (f->has_text() && f->length > n) next = SplitText(f, static_cast<uint32_t>(n));
    n -= f->count();
    Unlink(f);
    f = next;
  }
  cursor_ = f;
  cursor_pos_ = pos;
}

plx_fragment *plx_document::FindChange(int64_t mark) const {
  size_t lo = 0, hi = changes_.size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (changes_[mid].mark < mark) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo < changes_.size() && changes_[lo].mark == mark ? changes_[lo].f : nullptr;
}

bool plx_document::AppendCopy(const plx_document &from, const plx_fragment *f, size_t n, int64_t *offset) {
  uint32_t place = 0;
  if (!text_.AppendCopy(from.text_, f->offset, n, &place)) return false;
  *offset = place;
  return true;
}

svn_error_t *plx_document::Load(const char *path, uint32_t flags, apr_pool_t *scratch) {
  Clear();
  path_ = "";
  plx_file_lines lines(path, &text_, scratch);
  PLX_ERR(lines.Open());
  // Room for the fragments of lines of 24 characters (one each) in one block; lines are mostly
  // longer, and what is not used of the block is never touched. Shorter lines take more blocks.
  TakeFragmentBlock(lines.characters_bound() / 24);
  // Until a line end is seen, lines take the one that the flags read back as a line end.
  default_eol_ = plx_flags_has(flags, PLX_FLAG_ANY_LINE_END) ? PLX_EOL_LF : PLX_EOL_CRLF;
  bool eol_seen = false;
  uint32_t place = 0;
  size_t len = 0;
  uint8_t eol = PLX_EOL_NONE;
  while (lines.Next(flags, &place, &len, &eol)) {
    if (!eol_seen && eol != PLX_EOL_NONE) {
      default_eol_ = static_cast<plx_eol>(eol);
      eol_seen = true;
    }
    if (len <= plx_fragment::kMaxLineText) {
      plx_fragment *whole = NewFragment(PLX_FRAG_LINE);
      whole->offset = place;
      whole->length = static_cast<uint32_t>(len);
      whole->eol = eol;
      Link(whole, end_);
      ++lines_;
      size_ += whole->count();
      continue;
    }
    InsertBefore(end_, PLX_FRAG_LINE_START);
    for (size_t left = len; left > 0;) {
      size_t n = left < PLX_MAX_FRAGMENT_TEXT ? left : PLX_MAX_FRAGMENT_TEXT;
      plx_fragment *t = InsertBefore(end_, PLX_FRAG_TEXT);
      t->offset = place;
      t->length = static_cast<uint32_t>(n);
      size_ += n;
      place = plx_text_buffer::Advance(place, n);
      left -= n;
    }
    plx_fragment *e = InsertBefore(end_, PLX_FRAG_LINE_END);
    e->eol = eol;
  }
  lines.Finish();
  if (lines.out_of_memory()) {
    Clear();
    return PLX_OUT_OF_MEMORY();
  }
  encoding_ = apr_pstrdup(pool_, lines.encoding());
  binary_ = lines.binary();
  bom_ = lines.bom();
  path_ = apr_pstrdup(pool_, path);
  return nullptr;
}

bool plx_document::Save(const char *path, apr_pool_t *scratch) const {
  if (platform::FileExists(path) && platform::IsReadOnly(path)) return false;
  // Each line with its own terminator, in file order. Every line must read back as a line of
  // its own:
  // - a line that ended the file without a terminator and was moved before other lines takes
  //   the document's own line end, or it would run into the next line;
  // - a lone CR followed by an LF (an empty LF line copied in after a CR line) would read back
  //   as one CR LF, losing a line, so that CR is written as CR LF. Whether an LF follows is
  //   known only once the next text is put, so a CR line end waits until then.
  const plx_fragment *last_line = end_->prev;
  while (last_line && !last_line->is_line() && last_line->kind != PLX_FRAG_LINE_START) last_line = last_line->prev;
  size_t bom_len = 0;
  const char *bom = plx_bom_bytes(bom_, &bom_len);
  // An empty file gave no encoding; text put into it is saved in the first one of the list.
  plx_save_writer out(*encoding_ ? encoding_ : plx_charset_list_first(scratch), scratch);
  if (!out.Open(path, bom, bom_len)) return false;
  bool cr_waits = false;
  std::u16string widened;
  auto put = [&](const char16_t *t, size_t len) {
    if (!len) return;
    if (cr_waits) out.Put(u"\r\n", t[0] == u'\n' ? 2 : 1);
    cr_waits = false;
    out.Put(t, len);
  };
  auto put_line_end = [&](uint8_t own, bool later_line) {
    const uint8_t eol = own == PLX_EOL_NONE && later_line ? uint8_t(default_eol_) : own;
    if (eol == PLX_EOL_CR) {
      // A CR that waits is followed by this one, not by an LF.
      if (cr_waits) out.Put(u"\r", 1);
      cr_waits = true;
      return;
    }
    size_t len = 0;
    const char16_t *t = EolText(eol, &len);
    put(t, len);
  };
  bool later_line = last_line != nullptr;  // a line starts after the current fragment
  for (const plx_fragment *f = head_; f != end_; f = f->next) {
    if (f == last_line) later_line = false;
    if (f->is_line()) {
      put(Units(f, f->line_length(), &widened), f->line_length());
      put_line_end(f->eol, later_line);
    } else if (f->has_text()) {
      put(Units(f, f->length, &widened), f->length);
    } else if (f->kind == PLX_FRAG_LINE_END) {
      put_line_end(f->eol, later_line);
    }
  }
  if (cr_waits) out.Put(u"\r", 1);
  return out.Commit();
}

namespace {

bool IsLineEnd(const plx_fragment *f) { return f->kind == PLX_FRAG_LINE_END || f->is_line(); }

}  // namespace

plx_fragment *plx_document::Remember(plx_fragment *f, int64_t line) {
  near_ = f;
  near_line_ = line;
  return f;
}

plx_fragment *plx_document::LineStart(int64_t line) {
  if (line < 1) return nullptr;
  if (line == 1) return Remember(head_, 1);
  // From the last place looked up, forwards or backwards, or from the head when that is nearer:
  // a view asks for lines near the last ones, and walking from the head would cost every paint
  // at the bottom of a long document the whole document.
  plx_fragment *f = head_;
  int64_t ends = 0;  // line ends before f
  if (near_ && line > near_line_) {
    f = near_;
    ends = near_line_ - 1;
  } else if (near_ && near_line_ - line < line) {
    // Back from the place: the k-th line end met ends the line k before the place's; the line
    // end of line - 1 is always met, as line 1 was answered above.
    int64_t ended = near_line_;
    plx_fragment *g = near_;
    while (ended > line - 1) {
      g = g->prev;
      if (IsLineEnd(g)) --ended;
    }
    return Remember(g->next, line);
  }
  for (; ends < line - 1; f = f->next) {
    if (f == end_) return nullptr;
    if (IsLineEnd(f)) ++ends;
  }
  return Remember(f, line);
}

template <typename Hit>
plx_fragment *plx_document::SearchNear(Hit hit) {
  if (!near_) Remember(head_, 1);
  plx_fragment *fwd = near_;
  int64_t fwd_line = near_line_;
  plx_fragment *back = near_->prev;
  int64_t back_line = near_line_ - (back && IsLineEnd(back) ? 1 : 0);
  while (fwd || back) {
    if (fwd) {
      if (plx_fragment *found = hit(fwd)) return Remember(found, fwd_line);
      if (IsLineEnd(fwd)) ++fwd_line;
      fwd = fwd->next;
    }
    if (back) {
      if (plx_fragment *found = hit(back)) return Remember(found, back_line);
      back = back->prev;
      if (back && IsLineEnd(back)) --back_line;
    }
  }
  return nullptr;
}

int64_t plx_document::LineOf(const plx_fragment *f) {
  if (SearchNear([f](plx_fragment *g) { return g == f ? g : nullptr; })) return near_line_;
  return lines_ + 1;  // not in the list: one more than its lines
}

plx_fragment *plx_document::Carrier(plx_fragment *f, int64_t mark) {
  if (f->mark == mark) return f;
  if (!f->is_line() || f->mark < 0) return nullptr;
  const bool text = f->line_length() > 0 && f->line_text_mark() == mark;
  if (!text && f->line_end_mark() != mark) return nullptr;
  Expand(f);
  return text || f->next->kind == PLX_FRAG_LINE_END ? f->next : f->next->next;
}

plx_fragment *plx_document::FindMark(int64_t mark) {
  if (mark < 0) return nullptr;
  // Numbers are unique in a document, so the nearest carrier is the one a walk from the head
  // would find; a view asks for the numbers of the lines it shows, near the last ones. The
  // parts of an expanded line stand on its line.
  return SearchNear([this, mark](plx_fragment *g) { return Carrier(g, mark); });
}

namespace {

// The column after a run of text that starts at column col. Only a tab moves the column by
// other than one: the runs between tabs are counted whole.
// The first tab of [run, end), or end. Most lines hold none: the C library looks through
// one-byte text many bytes a step.
const uint8_t *FindTab(const uint8_t *run, const uint8_t *end) {
  const void *tab = std::memchr(run, '\t', static_cast<size_t>(end - run));
  return tab ? static_cast<const uint8_t *>(tab) : end;
}
const char16_t *FindTab(const char16_t *run, const char16_t *end) { return std::find(run, end, u'\t'); }

template <typename Unit>
int64_t ColumnAfter(const Unit *text, size_t len, int64_t col, int64_t tab_width) {
  const Unit *end = text + len;
  for (const Unit *run = text;;) {
    const Unit *tab = FindTab(run, end);
    col += tab - run;
    if (tab == end) return col;
    col = (col / tab_width + 1) * tab_width;
    run = tab + 1;
  }
}

}  // namespace

int64_t plx_document::MaxLineWidth(int64_t tab_width) const {
  int64_t widest = 0;
  int64_t col = 0;
  for (const plx_fragment *f = head_; f; f = f->next) {
    if (f->has_text() || f->is_line()) {
      const uint32_t len = f->is_line() ? f->line_length() : uint32_t{f->length};
      const plx_token_t text = TextToken(f, len);
      col = text.narrow ? ColumnAfter(text.narrow, len, col, tab_width)
                        : ColumnAfter(text.text, len, col, tab_width);
    }
    if (f->is_line() || f->kind == PLX_FRAG_LINE_END || f->kind == PLX_FRAG_END) {
      if (col > widest) widest = col;
      col = 0;
    }
  }
  return widest;
}

void plx_document::Walk(const plx_fragment *start, plx_enum_callback_t callback, void *user) const {
  std::u16string scratch;  // the callback may walk again: its own per walk
  for (const plx_fragment *f = start; f; f = f->next) {
    if (f->is_line()) {
      // The three fragments that the line stands for, as they would be if it were expanded.
      if (!callback(user, PLX_FRAG_LINE_START, f->word, f->mark, 1, nullptr)) return;
      if (f->line_length() > 0 &&
          !callback(user, PLX_FRAG_TEXT, f->word, f->line_text_mark(), f->line_length(),
                    reinterpret_cast<const plx_char_t *>(Units(f, f->line_length(), &scratch)))) {
        return;
      }
      if (!callback(user, PLX_FRAG_LINE_END, f->word, f->line_end_mark(), 1, nullptr)) return;
      continue;
    }
    const plx_char_t *text =
        f->has_text() ? reinterpret_cast<const plx_char_t *>(Units(f, f->length, &scratch)) : nullptr;
    if (!callback(user, f->kind, f->word, f->mark, f->length, text)) return;
  }
}

int64_t plx_document::PositionOf(const plx_fragment *f) {
  if (!cursor_) {
    cursor_ = head_;
    cursor_pos_ = 0;
  }
  // Search both ways from the last place at once, so that the cost is the distance to it.
  const plx_fragment *fwd = cursor_;
  int64_t fwd_pos = cursor_pos_;
  const plx_fragment *back = cursor_;
  int64_t back_pos = cursor_pos_;
  while (fwd || back) {
    if (fwd == f) return fwd_pos;
    if (back == f) return back_pos;
    if (fwd) {
      fwd_pos += fwd->count();
      fwd = fwd->next;
    }
    if (back) {
      back = back->prev;
      if (back) back_pos -= back->count();
    }
  }
  return -1;
}

plx_fragment *plx_document::Locate(int64_t pos, int64_t *start) {
  plx_fragment *f = cursor_ ? cursor_ : head_;
  int64_t s = cursor_ ? cursor_pos_ : 0;
  while (s > pos && f->prev) {
    f = f->prev;
    s -= f->count();
  }
  while (f != end_ && (f->is_mark() || s + f->count() <= pos)) {
    s += f->count();
    f = f->next;
  }
  cursor_ = f;
  cursor_pos_ = s;
  *start = s;
  return f;
}
