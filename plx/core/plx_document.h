#pragma once

#include <apr_pools.h>
#include <svn_error.h>

#include <cstdint>
#include <string>

#include "plx_charset.h"
#include "plx_fragment.h"
#include "plx_pool_array.h"
#include "plx_text_buffer.h"
#include "plx_token.h"

// One loaded file as text (each line in UTF-16 units or one byte a character, see
// plx_text_buffer) in a doubly linked list of fragments that always ends with the end fragment.
// Positions count characters over the list: a text fragment its characters, a
// line start and a line end one each, marks nothing. A load makes one whole-line fragment a line
// (PLX_FRAG_LINE); whatever must stand inside a line, or take it apart, expands it first.
class plx_document {
 public:
  plx_document(apr_pool_t *parent, int index);
  ~plx_document();
  plx_document(const plx_document &) = delete;
  plx_document &operator=(const plx_document &) = delete;

  // Replaces the content with the file's lines; flag 0x10 chooses the line ends, 0x2 the compare.
  svn_error_t *Load(const char *path, uint32_t flags, apr_pool_t *scratch);
  // Writes the text with each line's own terminator; false when it cannot be encoded or written.
  bool Save(const char *path, apr_pool_t *scratch) const;

  int index() const { return index_; }
  const char *path() const { return path_; }
  const char *encoding() const { return encoding_; }
  // Whether the file held a NUL character: binary data rather than text.
  bool binary() const { return binary_; }

  plx_fragment *first() const { return head_; }
  plx_fragment *end_fragment() const { return end_; }
  int64_t line_count() const { return lines_; }

  // List edits. New fragments carry no mark (-1, PLX_MARK_NONE).
  plx_fragment *InsertBefore(plx_fragment *at, uint8_t kind);
  void Unlink(plx_fragment *f);
  // Cuts a text fragment after `at` characters; the second part follows it and is returned.
  plx_fragment *SplitText(plx_fragment *f, uint32_t at);
  // Turns a whole-line fragment into its line start, text and line end, keeping their numbers
  // and word; f becomes the line start. Other fragments are left as they are.
  void Expand(plx_fragment *f);
  // Expands every whole line from `first` on up to the next change end (or the end fragment):
  // the lines of one change, for what takes them apart.
  void ExpandChange(plx_fragment *first);
  // Edits that undo can replay from positions alone. At cuts a text fragment that holds `pos` so
  // that a fragment starts there, and returns that fragment (or the end fragment); InsertRun
  // puts a text, line-start or line-end fragment before `before`, which starts at `pos`;
  // RemoveRun takes `n` positions out from `pos` on, passing over marks.
  plx_fragment *At(int64_t pos);
  plx_fragment *InsertRun(plx_fragment *before, int64_t pos, uint8_t kind, int64_t offset, int64_t count,
                          uint8_t eol, int64_t mark);
  void RemoveRun(int64_t pos, int64_t n);

  // The change-begin fragments of the current marks by number, for edits that name a change.
  bool RegisterChange(int64_t mark, plx_fragment *f) { return changes_.push_back(ChangeRef{mark, f}); }
  plx_fragment *FindChange(int64_t mark) const;
  void ClearChanges() { changes_.clear(); }

  // Text buffer: it only grows, so characters of deleted fragments stay for undo. A copy of the
  // first n characters of another document's text fragment or whole line; offset is its place.
  bool AppendCopy(const plx_document &from, const plx_fragment *f, size_t n, int64_t *offset);
  // The characters of a text fragment or a whole line (n of them from its start): one, as a
  // token, or as UTF-16 units (the buffer's own, or widened into scratch).
  char16_t Unit(const plx_fragment *f, size_t i) const { return text_.At(f->offset, i); }
  plx_token_t TextToken(const plx_fragment *f, size_t n) const { return text_.Token(f->offset, n); }
  const char16_t *Units(const plx_fragment *f, size_t n, std::u16string *scratch) const {
    return text_.Units(f->offset, n, scratch);
  }
  void CopyUnits(const plx_fragment *f, size_t n, char16_t *out) const { text_.CopyUnits(f->offset, n, out); }

  // The first fragment after the (line - 1)th line end (line is 1-based); null beyond that.
  plx_fragment *LineStart(int64_t line);
  // 1 + the line ends before f.
  int64_t LineOf(const plx_fragment *f);
  // The fragment that carries a number; a whole line whose text or line end carries it is
  // expanded, so that a walk from the result starts at that part.
  plx_fragment *FindMark(int64_t mark);
  int64_t MaxLineWidth(int64_t tab_width) const;
  // Calls back for every fragment from start to the end fragment, which is included.
  void Walk(const plx_fragment *start, plx_enum_callback_t callback, void *user) const;

  // Position of a fragment, and the counting fragment (or the end fragment) that holds a
  // position, passing over marks; both walk from the last place looked at, so that edits that
  // move through a document in order cost the distance between them.
  int64_t PositionOf(const plx_fragment *f);
  plx_fragment *Locate(int64_t pos, int64_t *start);
  int64_t Size() const { return size_; }

  plx_eol default_eol() const { return default_eol_; }

 private:
  void Clear();
  plx_fragment *NewFragment(uint8_t kind);
  // Starts handing out fragments from a new block of at least n (and kFragmentSlab).
  void TakeFragmentBlock(size_t n);
  void Link(plx_fragment *f, plx_fragment *before);

  apr_pool_t *pool_;
  apr_pool_t *frag_pool_;
  int index_;
  plx_text_buffer text_;
  plx_fragment *head_ = nullptr;
  plx_fragment *end_ = nullptr;
  plx_fragment *free_ = nullptr;
  // Fragments not yet handed out of the last block taken from the fragment pool; a block taken
  // when the last runs out holds as many as all before it, from kFragmentSlab up to
  // kMaxFragmentSlab.
  static constexpr size_t kFragmentSlab = 4096;
  static constexpr size_t kMaxFragmentSlab = size_t{1} << 18;
  plx_fragment *slab_ = nullptr;
  size_t slab_left_ = 0;
  size_t slab_total_ = 0;
  int64_t lines_ = 0;
  int64_t size_ = 0;  // positions
  const char *path_ = "";
  const char *encoding_ = "";
  plx_bom_t bom_ = PLX_BOM_NONE;
  bool binary_ = false;
  plx_eol default_eol_ = PLX_EOL_LF;
  plx_fragment *cursor_ = nullptr;
  int64_t cursor_pos_ = 0;
  // The fragment the last look-up by line or by number ended at, and its line (1 + the line
  // ends before it); the next look-up starts there. Inserting or removing any fragment forgets
  // it; expanding a whole line and cutting a text change no fragment's line, nor which
  // fragment starts a line.
  plx_fragment *near_ = nullptr;
  int64_t near_line_ = 0;
  plx_fragment *Remember(plx_fragment *f, int64_t line);
  // Walks both ways from the last place at once, counting line ends, until `hit` gives a
  // fragment for one it passes; remembers that with its line. The cost is the distance.
  template <typename Hit>
  plx_fragment *SearchNear(Hit hit);
  // f when it carries the number; the part that carries it when f is a whole line whose text or
  // line end does, after expanding it; else null.
  plx_fragment *Carrier(plx_fragment *f, int64_t mark);
  struct ChangeRef {
    int64_t mark;
    plx_fragment *f;
  };
  plx_pool_array<ChangeRef> changes_;  // ascending by number, as marking takes numbers in order

};
