#include "plx_three_way_words.h"

#include "plx_diff.h"
#include "plx_doc_sources.h"
#include "plx_error.h"
#include "plx_flags.h"
#include "plx_marking.h"
#include "plx_pool_array.h"

namespace {

// The word of a changed side (MODIFIED or LATEST) and of ORIGINAL for a type 1, 2 or 3 hunk, by
// where its lines are.
bool SideWords(int64_t o, int64_t changed, uint32_t high, uint32_t *original, uint32_t *side) {
  if (o > 0 && changed > 0) {
    *original = high | PLX_MARK_SHAPE_BOTH, *side = PLX_MARK_SIDE_CHANGED;
  } else if (o > 0) {
    *original = high | PLX_MARK_SHAPE_ONLY_HERE, *side = PLX_MARK_SIDE_NONE_HERE;
  } else if (changed > 0) {
    *original = high | PLX_MARK_SHAPE_NONE_HERE, *side = PLX_MARK_SIDE_ONLY_HERE;
  } else {
    return false;
  }
  return true;
}

uint32_t ConflictSideWord(int64_t o, int64_t lines) {
  if (lines == 0) return PLX_MARK_SIDE_CONFLICT_NONE_HERE;
  return o == 0 ? PLX_MARK_SIDE_CONFLICT_ONLY_HERE : PLX_MARK_SIDE_CONFLICT_CHANGED;
}

// The type of three character hunks folded into one, by the types of the outer two.
const int kFoldTable[5][5] = {
    {0, 1, 2, 3, 4}, {1, 1, 4, 4, 4}, {2, 4, 2, 4, 4}, {3, 4, 4, 3, 4}, {4, 4, 4, 4, 4},
};

void AbsorbNext(plx_hunk_t *h) {
  plx_hunk_t *n = h->next;
  h->original_length += n->original_length;
  h->modified_length += n->modified_length;
  h->latest_length += n->latest_length;
  h->next = n->next;
}


// plx_plx3::foldShortEqualRuns.
void Fold(plx_hunk_t *hunks, int64_t limit, const plx_pool_array<uint32_t> &chars0) {
  plx_hunk_t *h = hunks;
  while (h && (h->original_start == 0 || h->modified_start == 0 || h->latest_start == 0)) h = h->next;
  auto short_common = [&](const plx_hunk_t *c) {
    return c->type == PLX_HUNK_COMMON && c->original_length <= limit &&
           !plx_chars_cover_line_boundary(chars0, c->original_start, c->original_length);
  };
  if (h && h->next && short_common(h)) {
    h->type = kFoldTable[0][h->next->type];
    AbsorbNext(h);
  }
  while (h && h->next) {
    plx_hunk_t *mid = h->next;
    if (mid->next && short_common(mid)) {
      h->type = kFoldTable[h->type][mid->next->type];
      AbsorbNext(h);
      AbsorbNext(h);
    } else {
      h = mid;
    }
  }
}

// The intraline words of a character hunk for the three documents.
void CharWords(const plx_hunk_t *h, uint32_t w[3]) {
  const int64_t o = h->original_length, m = h->modified_length, l = h->latest_length;
  switch (h->type) {
    case PLX_HUNK_COMMON:
      w[0] = w[1] = w[2] = PLX_MARK_CHAR_EQUAL;
      return;
    case PLX_HUNK_MODIFIED:
    case PLX_HUNK_LATEST: {
      const int side = h->type == PLX_HUNK_MODIFIED ? 1 : 2;
      const int64_t c = side == 1 ? m : l;
      w[3 - side] = PLX_MARK_CHAR_UNCHANGED_SIDE;
      if (o > 0 && c > 0) {
        w[0] = w[side] = PLX_MARK_CHAR_CHANGED;
      } else if (o > 0) {
        w[0] = PLX_MARK_CHAR_ONLY_HERE, w[side] = PLX_MARK_CHAR_NONE_HERE;
      } else {
        w[0] = PLX_MARK_CHAR_NONE_HERE, w[side] = PLX_MARK_CHAR_ONLY_HERE;
      }
      return;
    }
    case PLX_HUNK_BOTH:
      if (o > 0 && m > 0) {
        w[0] = w[1] = w[2] = PLX_MARK_CHAR_CHANGED;
      } else if (o > 0) {
        w[0] = PLX_MARK_CHAR_ONLY_HERE, w[1] = w[2] = PLX_MARK_CHAR_NONE_HERE;
      } else {
        w[0] = PLX_MARK_CHAR_NONE_HERE, w[1] = w[2] = PLX_MARK_CHAR_ONLY_HERE;
      }
      return;
    default:
      w[0] = o ? PLX_MARK_CHAR_CONFLICT : PLX_MARK_CHAR_NONE_HERE;
      w[1] = m ? PLX_MARK_CHAR_CONFLICT : PLX_MARK_CHAR_NONE_HERE;
      w[2] = l ? PLX_MARK_CHAR_CONFLICT : PLX_MARK_CHAR_NONE_HERE;
      return;
  }
}

}  // namespace

bool plx_three_way_line_words(int type, const int64_t lines[3], plx_three_way_words *out) {
  const int64_t o = lines[0], m = lines[1], l = lines[2];
  out->intraline = false;
  out->counter = -1;
  for (int d = 0; d < 3; ++d) out->share[d] = d;
  switch (type) {
    case PLX_HUNK_COMMON:
      if (o == 0) return false;
      out->word[0] = out->word[1] = out->word[2] = PLX_MARK_COMMON;
      out->share[1] = out->share[2] = 0;
      return true;
    case PLX_HUNK_MODIFIED:
    case PLX_HUNK_LATEST:
    case PLX_HUNK_BOTH: {
      const int64_t changed = type == PLX_HUNK_LATEST ? l : m;
      const uint32_t kind = type == PLX_HUNK_MODIFIED ? PLX_MARK_BIT_MODIFIED
                            : type == PLX_HUNK_LATEST ? PLX_MARK_BIT_LATEST
                                                      : PLX_MARK_BIT_MODIFIED | PLX_MARK_BIT_LATEST;
      const uint32_t high = PLX_MARK_BIT_LINE_CHANGE | kind;
      uint32_t side = 0;
      if (!SideWords(o, changed, high, &out->word[0], &side)) return false;
      if (type == PLX_HUNK_MODIFIED) {
        out->word[1] = side, out->word[2] = PLX_MARK_SIDE_UNCHANGED;
        out->share[2] = 0;
      } else if (type == PLX_HUNK_LATEST) {
        out->word[2] = side, out->word[1] = PLX_MARK_SIDE_UNCHANGED;
        out->share[1] = 0;
      } else {
        out->word[1] = out->word[2] = side;
        out->share[2] = 1;
      }
      out->counter = o == 0 ? PLX_COUNT_INSERTED : changed == 0 ? PLX_COUNT_DELETED : PLX_COUNT_CHANGED;
      out->intraline = changed > 0;
      return true;
    }
    default:
      if (o == 0) {
        out->word[0] = PLX_MARK_CONFLICT_INSERTED;
      } else if (m > 0 && l == 0) {
        out->word[0] = PLX_MARK_CONFLICT_LATEST_DELETED;
      } else if (m == 0 && l > 0) {
        out->word[0] = PLX_MARK_CONFLICT_MODIFIED_DELETED;
      } else {
        out->word[0] = PLX_MARK_CONFLICT_CHANGED;
      }
      out->word[1] = ConflictSideWord(o, m);
      out->word[2] = ConflictSideWord(o, l);
      out->counter = PLX_COUNT_CONFLICTS;
      out->intraline = true;
      return true;
  }
}

svn_error_t *plx_three_way_intraline(plx_plx *plx, plx_fragment *const begin[3],
                                     plx_fragment *const end[3], const uint32_t line_words[3],
                                     apr_pool_t *pool) {
  plx_char_source src;
  for (int d = 0; d < 3; ++d) {
    src.docs[d] = plx->docs[d];
    src.first[d] = begin[d];
    src.last[d] = end[d];
  }
  if (!plx_char_source_fits(src, 3)) return nullptr;
  for (int d = 0; d < 3; ++d) plx->docs[d]->ExpandChange(begin[d]);
  src.ignore_case = plx_flags_has(plx->flags, PLX_FLAG_IGNORE_CASE);
  plx_pool_array<uint32_t> chars0(pool), chars1(pool), chars2(pool);
  if (!plx_stretch_chars(src, 0, &chars0) || !plx_stretch_chars(src, 1, &chars1) ||
      !plx_stretch_chars(src, 2, &chars2))
    return PLX_OUT_OF_MEMORY();
  const uint32_t *seqs[] = {chars0.data(), chars1.data(), chars2.data()};
  const size_t lengths[] = {chars0.size(), chars1.size(), chars2.size()};
  plx_hunk_t *hunks = nullptr;
  PLX_ERR(plx_diff3_classes(&hunks, seqs, lengths, PLX_CHAR_CLASSES, pool));
  if (plx->threshold > 0) Fold(hunks, plx->threshold, chars0);
  plx_fragment *cur[3] = {begin[0], begin[1], begin[2]};
  for (const plx_hunk_t *h = hunks; h; h = h->next) {
    const int64_t len[3] = {h->original_length, h->modified_length, h->latest_length};
    if (h->type == PLX_HUNK_COMMON && len[0] == 0) continue;
    uint32_t w[3];
    CharWords(h, w);
    for (int d = 0; d < 3; ++d) {
      // The unchanged side of a line-level change is split in step but keeps its word.
      uint32_t word = d == 0 || line_words[d] != PLX_MARK_SIDE_UNCHANGED ? w[d] : 0;
      cur[d] = plx_mark_chars(plx, plx->docs[d], cur[d], len[d], word);
    }
  }
  return nullptr;
}
