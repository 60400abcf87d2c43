#include <algorithm>

#include "plx_diff.h"
#include "plx_doc_sources.h"
#include "plx_error.h"
#include "plx_flags.h"
#include "plx_marking.h"
#include "plx_object.h"
#include "plx_pool_array.h"

namespace {

constexpr uint32_t kCommon = PLX_MARK_COMMON;
constexpr uint32_t kChanged = PLX_MARK_CHANGED;
constexpr uint32_t kOnlyHere = PLX_MARK_ONLY_HERE;
constexpr uint32_t kNoneHere = PLX_MARK_NONE_HERE;
constexpr uint32_t kCharEqual = PLX_MARK_CHAR_EQUAL;
constexpr uint32_t kCharChanged = PLX_MARK_CHAR_CHANGED;
constexpr uint32_t kCharOnlyHere = PLX_MARK_CHAR_ONLY_HERE;
constexpr uint32_t kCharNoneHere = PLX_MARK_CHAR_NONE_HERE;


// Absorbs `next` into `h`: lengths added on both sides.
void Absorb(plx_hunk_t *h, plx_hunk_t *next) {
  h->original_length += next->original_length;
  h->modified_length += next->modified_length;
  h->next = next->next;
}

bool IsChange(const plx_hunk_t *h) { return h->type != PLX_HUNK_COMMON; }

// plx_plx2::foldShortEqualRuns: equal stretches of at most `limit` characters between changes
// become part of the change, so that a line does not show as many tiny changes.
void FoldShortEqualRuns(plx_hunk_t *hunks, int64_t limit, const plx_pool_array<uint32_t> &chars0) {
  for (plx_hunk_t *h = hunks; h && h->next;) {
    plx_hunk_t *next = h->next;
    if (!IsChange(h) && h->original_length <= limit && IsChange(next) && h->original_start != 0 &&
        h->modified_start != 0 && !plx_chars_cover_line_boundary(chars0, h->original_start, h->original_length)) {
      h->type = next->type;
      Absorb(h, next);
    }
    h = h->next;
  }
  for (plx_hunk_t *h = hunks; h && h->next;) {
    plx_hunk_t *next = h->next;
    if (IsChange(h) && !IsChange(next) && next->original_length <= limit && next->next &&
        !plx_chars_cover_line_boundary(chars0, next->original_start, next->original_length)) {
      Absorb(h, next);
    }
    h = h->next;
  }
  for (plx_hunk_t *h = hunks; h && h->next;) {
    if (h->type == h->next->type) {
      Absorb(h, h->next);
    } else {
      h = h->next;
    }
  }
}

}  // namespace

// diffLineChars: the characters of one changed hunk, compared again and marked.
static svn_error_t *DiffLineChars(plx_plx *plx, plx_fragment *const begin[2], plx_fragment *const end[2],
                                  apr_pool_t *pool) {
  plx_char_source src;
  for (int d = 0; d < 2; ++d) {
    src.docs[d] = plx->docs[d];
    src.first[d] = begin[d];
    src.last[d] = end[d];
  }
  if (!plx_char_source_fits(src, 2)) return nullptr;
  for (int d = 0; d < 2; ++d) plx->docs[d]->ExpandChange(begin[d]);
  src.ignore_case = plx_flags_has(plx->flags, PLX_FLAG_IGNORE_CASE);
  plx_pool_array<uint32_t> chars0(pool), chars1(pool);
  if (!plx_stretch_chars(src, 0, &chars0) || !plx_stretch_chars(src, 1, &chars1))
    return PLX_OUT_OF_MEMORY();
  plx_hunk_t *hunks = nullptr;
  PLX_ERR(plx_diff2_classes(&hunks, chars0.data(), chars0.size(), chars1.data(), chars1.size(), PLX_CHAR_CLASSES,
                            pool));
  if (plx->threshold > 0) FoldShortEqualRuns(hunks, plx->threshold, chars0);
  plx_fragment *cur[2] = {begin[0], begin[1]};
  for (const plx_hunk_t *h = hunks; h; h = h->next) {
    int64_t c0 = h->original_length, c1 = h->modified_length;
    uint32_t w0, w1;
    if (h->type == PLX_HUNK_COMMON) {
      w0 = w1 = kCharEqual;
    } else if (c0 == 0) {
      w0 = kCharNoneHere, w1 = kCharOnlyHere;
    } else if (c1 == 0) {
      w0 = kCharOnlyHere, w1 = kCharNoneHere;
    } else {
      w0 = w1 = kCharChanged;
    }
    cur[0] = plx_mark_chars(plx, plx->docs[0], cur[0], c0, w0);
    cur[1] = plx_mark_chars(plx, plx->docs[1], cur[1], c1, w1);
  }
  return nullptr;
}

svn_error_t *plx_plx2::computeDiff() {
  apr_pool_t *pool = nullptr, *scratch = nullptr;
  plx_hunk_t *hunks = nullptr;
  PLX_ERR(DiffLines(&hunks, &pool, &scratch));
  svn_error_t *err = nullptr;
  const bool intraline = plx_flags_has(flags, PLX_FLAG_INTRALINE);
  plx_fragment *cur[2] = {docs[0]->first(), docs[1]->first()};
  for (const plx_hunk_t *h = hunks; h && !err; h = h->next) {
    const int64_t n0 = h->original_length, n1 = h->modified_length;
    uint32_t w0, w1;
    bool common = h->type == PLX_HUNK_COMMON;
    if (common) {
      w0 = w1 = kCommon;
    } else if (n0 == 0) {
      w0 = kNoneHere, w1 = kOnlyHere;
      ++counters[PLX_COUNT_INSERTED];
    } else if (n1 == 0) {
      w0 = kOnlyHere, w1 = kNoneHere;
      ++counters[PLX_COUNT_DELETED];
    } else {
      w0 = w1 = kChanged;
      ++counters[PLX_COUNT_CHANGED];
    }
    // markHunk
    const int64_t begin = TakeMark();
    plx_fragment *begin_frag[2];
    for (int d = 0; d < 2; ++d) {
      plx_insert_mark(docs[d], cur[d], PLX_FRAG_CHANGE_BEGIN, d ? w1 : w0, begin);
      begin_frag[d] = cur[d]->prev;
    }
    for (int64_t j = 0; j < std::max(n0, n1); ++j) {
      int64_t ls[2], le[2];
      if (common) {
        ls[0] = ls[1] = TakeMark();
        le[0] = le[1] = TakeMark();
      } else {
        ls[0] = TakeMark();
        ls[1] = TakeMark();
        le[0] = TakeMark();
        le[1] = TakeMark();
      }
      if (j < n0) cur[0] = plx_mark_line(this, docs[0], cur[0], ls[0], le[0], w0);
      if (j < n1) cur[1] = plx_mark_line(this, docs[1], cur[1], ls[1], le[1], w1);
    }
    const int64_t end = TakeMark();
    plx_fragment *end_frag[2];
    for (int d = 0; d < 2; ++d) {
      plx_insert_mark(docs[d], cur[d], PLX_FRAG_CHANGE_END, d ? w1 : w0, end);
      end_frag[d] = cur[d]->prev;
    }
    if (intraline && !common && n0 > 0 && n1 > 0) {
      err = DiffLineChars(this, begin_frag, end_frag, scratch);
      apr_pool_clear(scratch);
    }
  }
  apr_pool_destroy(pool);
  return err;
}
