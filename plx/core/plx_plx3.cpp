#include <algorithm>

#include "plx_diff.h"
#include "plx_error.h"
#include "plx_flags.h"
#include "plx_marking.h"
#include "plx_object.h"
#include "plx_three_way_words.h"

svn_error_t *plx_plx3::computeDiff() {
  apr_pool_t *pool = nullptr, *scratch = nullptr;
  plx_hunk_t *hunks = nullptr;
  PLX_ERR(DiffLines(&hunks, &pool, &scratch));
  svn_error_t *err = nullptr;
  const bool intraline = plx_flags_has(flags, PLX_FLAG_INTRALINE);
  plx_fragment *cur[3] = {docs[0]->first(), docs[1]->first(), docs[2]->first()};
  for (const plx_hunk_t *h = hunks; h && !err; h = h->next) {
    const int64_t n[3] = {h->original_length, h->modified_length, h->latest_length};
    plx_three_way_words words;
    if (!plx_three_way_line_words(h->type, n, &words)) {
      // Nothing to mark (a common stretch of no lines), but the cursors still pass its lines.
      for (int d = 0; d < 3; ++d) {
        for (int64_t j = 0; j < n[d]; ++j) cur[d] = plx_mark_line(this, docs[d], cur[d], -1, -1, PLX_MARK_NONE);
      }
      continue;
    }
    if (words.counter >= 0) ++counters[words.counter];
    // markHunk
    const int64_t begin = TakeMark();
    plx_fragment *begin_frag[3];
    for (int d = 0; d < 3; ++d) {
      plx_insert_mark(docs[d], cur[d], PLX_FRAG_CHANGE_BEGIN, words.word[d], begin);
      begin_frag[d] = cur[d]->prev;
    }
    for (int64_t j = 0; j < std::max({n[0], n[1], n[2]}); ++j) {
      // A document shares the numbers of one before it, which are set by then; the compiler
      // cannot see that, so the arrays start zeroed.
      int64_t ls[3] = {}, le[3] = {};
      for (int d = 0; d < 3; ++d) ls[d] = words.share[d] == d ? TakeMark() : ls[words.share[d]];
      for (int d = 0; d < 3; ++d) le[d] = words.share[d] == d ? TakeMark() : le[words.share[d]];
      for (int d = 0; d < 3; ++d) {
        if (j < n[d]) cur[d] = plx_mark_line(this, docs[d], cur[d], ls[d], le[d], words.word[d]);
      }
    }
    const int64_t end = TakeMark();
    plx_fragment *end_frag[3];
    for (int d = 0; d < 3; ++d) {
      plx_insert_mark(docs[d], cur[d], PLX_FRAG_CHANGE_END, words.word[d], end);
      end_frag[d] = cur[d]->prev;
    }
    if (intraline && words.intraline) {
      err = plx_three_way_intraline(this, begin_frag, end_frag, words.word, scratch);
      apr_pool_clear(scratch);
    }
  }
  apr_pool_destroy(pool);
  return err;
}
