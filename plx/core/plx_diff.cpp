#include "plx_diff.h"

#include <algorithm>

#include "plx_error.h"
#include "plx_lcs.h"
#include "plx_pool_array.h"
#include "plx_token_classes.h"

namespace {

// The token sources of plx_working_file_merge.h, through their callbacks.
class FnsSource {
 public:
  using Token = void *;

  FnsSource(void *baton, const plx_fns_t *fns) : baton_(baton), fns_(fns) {}

  svn_error_t *Open(int source) { return fns_->open(baton_, source); }
  svn_error_t *Close(int source) { return fns_->close(baton_, source); }
  svn_error_t *Next(int source, Token *token, bool *more) {
    *token = nullptr;
    PLX_ERR(fns_->next_token(token, baton_, source));
    *more = *token != nullptr;
    return nullptr;
  }
  // Folds the upper half into the lower one, which both chooses the slot and is kept.
  uint32_t Hash(Token token) const {
    const uint64_t h = fns_->hash(baton_, token);
    return static_cast<uint32_t>(h ^ (h >> 32));
  }
  bool Equal(Token a, Token b) const { return fns_->compare(baton_, a, b) == 0; }
  void Discard(Token token) {
    if (fns_->discard) fns_->discard(baton_, token);
  }
  void DiscardAll() {
    if (fns_->discard_all) fns_->discard_all(baton_);
  }
  size_t CountHint(int source) const { return fns_->token_count_hint ? fns_->token_count_hint(baton_, source) : 0; }

 private:
  void *baton_;
  const plx_fns_t *fns_;
};

plx_hunk_t *NewHunk(apr_pool_t *pool, int type, int64_t os, int64_t ol, int64_t ms, int64_t ml,
                    int64_t ls, int64_t ll) {
  plx_hunk_t *h = static_cast<plx_hunk_t *>(apr_pcalloc(pool, sizeof(plx_hunk_t)));
  h->type = type;
  h->original_start = os;
  h->original_length = ol;
  h->modified_start = ms;
  h->modified_length = ml;
  h->latest_start = ls;
  h->latest_length = ll;
  return h;
}

class HunkList {
 public:
  explicit HunkList(apr_pool_t *pool) : pool_(pool) {}
  plx_hunk_t *Add(int type, int64_t os, int64_t ol, int64_t ms, int64_t ml, int64_t ls,
                  int64_t ll) {
    plx_hunk_t *h = NewHunk(pool_, type, os, ol, ms, ml, ls, ll);
    *tail_ = h;
    tail_ = &h->next;
    return h;
  }
  plx_hunk_t *head() const { return head_; }

 private:
  apr_pool_t *pool_;
  plx_hunk_t *head_ = nullptr;
  plx_hunk_t **tail_ = &head_;
};

// plx_diff_from_lcs: changes between the runs, common hunks for the runs.
void HunksFromRuns(const plx_pool_array<plx_run_t> &runs, HunkList *out) {
  int64_t cur0 = 0;
  int64_t cur1 = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    const plx_run_t &r = runs[i];
    if (cur0 < r.a || cur1 < r.b) {
      out->Add(PLX_HUNK_MODIFIED, cur0, r.a - cur0, cur1, r.b - cur1, 0, 0);
    }
    if (i + 1 == runs.size()) break;
    out->Add(PLX_HUNK_COMMON, r.a, r.len, r.b, r.len, 0, 0);
    cur0 = int64_t(r.a) + r.len;
    cur1 = int64_t(r.b) + r.len;
  }
}

// plx_diff3_resolve_conflict: a hunk that both sides changed is alike (type 3) when their tokens
// agree, else a conflict whose finer list separates the stretches they agree on.
bool ResolveConflict(plx_hunk_t *h, const uint32_t *mod, const uint32_t *lat, uint32_t nclasses,
                     apr_pool_t *pool) {
  const uint32_t *m = mod + h->modified_start;
  const uint32_t *l = lat + h->latest_start;
  const int64_t ml = h->modified_length;
  const int64_t ll = h->latest_length;
  int64_t lead = 0;
  while (lead < ml && lead < ll && m[lead] == l[lead]) ++lead;
  if (lead == ml && ml == ll) {
    h->type = PLX_HUNK_BOTH;
    return true;
  }
  h->type = PLX_HUNK_CONFLICT;
  apr_pool_t *work = nullptr;
  if (apr_pool_create(&work, pool) != APR_SUCCESS) return false;
  bool ok = true;
  {
    plx_pool_array<plx_run_t> runs(work);
    ok = plx_lcs(m + lead, ml - lead, l + lead, ll - lead, nclasses, &runs, work);
    HunkList resolved(pool);
    int64_t cm = h->modified_start;
    int64_t cl = h->latest_start;
    auto take = [&](int64_t rm, int64_t rl, int64_t len) {
      if (rm > cm || rl > cl) {
        resolved.Add(PLX_HUNK_CONFLICT, h->original_start, h->original_length, cm, rm - cm, cl,
                     rl - cl);
      }
      if (len > 0) resolved.Add(PLX_HUNK_BOTH, h->original_start, 0, rm, len, rl, len);
      cm = rm + len;
      cl = rl + len;
    };
    if (ok) {
      if (lead > 0) take(h->modified_start, h->latest_start, lead);
      for (const plx_run_t &r : runs) {
        take(h->modified_start + lead + r.a, h->latest_start + lead + r.b, r.len);
      }
      h->resolved = resolved.head();
    }
  }
  apr_pool_destroy(work);
  return ok;
}

// plx_diff3_build: walks the original-modified and original-latest runs together and cuts all
// three sequences at the points where both agree with the original.
bool BuildDiff3(const plx_pool_array<plx_run_t> &r01, const plx_pool_array<plx_run_t> &r02,
                const uint32_t *mod, const uint32_t *lat, uint32_t nclasses, HunkList *out,
                apr_pool_t *pool) {
  const size_t end1 = r01.size() - 1;
  const size_t end2 = r02.size() - 1;
  size_t i1 = 0;
  size_t i2 = 0;
  int64_t o = 0, m = 0, l = 0;
  for (;;) {
    int64_t sync;
    for (;;) {
      const plx_run_t *a = &r01[i1];
      const plx_run_t *b = &r02[i2];
      if (a->a > b->a) {
        sync = a->a;
        while (int64_t(r02[i2].a) + r02[i2].len < sync) ++i2;
        b = &r02[i2];
        if (i1 == end1 && i2 != end2 && int64_t(b->a) + b->len == sync &&
            b->b + b->len != r02[i2 + 1].b) {
          ++i2;
        }
        if (r02[i2].a <= sync) break;
      } else {
        sync = b->a;
        while (int64_t(r01[i1].a) + r01[i1].len < sync) ++i1;
        a = &r01[i1];
        if (i2 == end2 && i1 != end1 && int64_t(a->a) + a->len == sync &&
            a->b + a->len != r01[i1 + 1].b) {
          ++i1;
        }
        if (r01[i1].a <= sync) break;
      }
    }
    const plx_run_t &a = r01[i1];
    const plx_run_t &b = r02[i2];
    const int64_t msync = int64_t(a.b) + (sync - a.a);
    const int64_t lsync = int64_t(b.b) + (sync - b.a);
    const bool modified = a.a > o || a.b > m;
    const bool latest = b.a > o || b.b > l;
    if (modified || latest) {
      int type = modified && latest ? PLX_HUNK_BOTH : modified ? PLX_HUNK_MODIFIED : PLX_HUNK_LATEST;
      plx_hunk_t *h = out->Add(type, o, sync - o, m, msync - m, l, lsync - l);
      if (modified && latest && !ResolveConflict(h, mod, lat, nclasses, pool)) return false;
    }
    if (i1 == end1 || i2 == end2) return true;
    const int64_t common = std::min(int64_t(a.len) - (sync - a.a), int64_t(b.len) - (sync - b.a));
    // A run of the one list that ends where the other's begins leaves a common stretch of no
    // tokens. It is kept: the fold of intraline runs joins the changes on either side of it, as
    // it joins changes around any short equal stretch.
    out->Add(PLX_HUNK_COMMON, sync, common, msync, common, lsync, common);
    o = sync + common;
    m = msync + common;
    l = lsync + common;
    while (i1 != end1 && o >= int64_t(r01[i1].a) + r01[i1].len) ++i1;
    while (i2 != end2 && o >= int64_t(r02[i2].a) + r02[i2].len) ++i2;
  }
}

}  // namespace

svn_error_t *plx_diff2_classes(plx_hunk_t **hunks, const uint32_t *a, size_t na, const uint32_t *b, size_t nb,
                               uint32_t nclasses, apr_pool_t *pool) {
  *hunks = nullptr;
  apr_pool_t *work = nullptr;
  if (apr_pool_create(&work, pool) != APR_SUCCESS) return PLX_OUT_OF_MEMORY();
  svn_error_t *err = nullptr;
  {
    plx_pool_array<plx_run_t> runs(work);
    if (!plx_lcs(a, na, b, nb, nclasses, &runs, work)) {
      err = PLX_OUT_OF_MEMORY();
    } else {
      HunkList out(pool);
      HunksFromRuns(runs, &out);
      *hunks = out.head();
    }
  }
  apr_pool_destroy(work);
  return err;
}

svn_error_t *plx_diff3_classes(plx_hunk_t **hunks, const uint32_t *const seqs[3], const size_t lengths[3],
                               uint32_t nclasses, apr_pool_t *pool) {
  *hunks = nullptr;
  apr_pool_t *work = nullptr;
  if (apr_pool_create(&work, pool) != APR_SUCCESS) return PLX_OUT_OF_MEMORY();
  svn_error_t *err = nullptr;
  {
    plx_pool_array<plx_run_t> r01(work), r02(work);
    HunkList out(pool);
    if (!plx_lcs(seqs[0], lengths[0], seqs[1], lengths[1], nclasses, &r01, work) ||
        !plx_lcs(seqs[0], lengths[0], seqs[2], lengths[2], nclasses, &r02, work) ||
        !BuildDiff3(r01, r02, seqs[1], seqs[2], nclasses, &out, pool)) {
      err = PLX_OUT_OF_MEMORY();
    } else {
      *hunks = out.head();
    }
  }
  apr_pool_destroy(work);
  return err;
}

svn_error_t *plx_diff2(plx_hunk_t **hunks, void *baton, const plx_fns_t *fns, apr_pool_t *pool) {
  FnsSource src(baton, fns);
  return plx_diff_source(hunks, &src, 2, pool);
}

svn_error_t *plx_diff3(plx_hunk_t **hunks, void *baton, const plx_fns_t *fns, apr_pool_t *pool) {
  FnsSource src(baton, fns);
  return plx_diff_source(hunks, &src, 3, pool);
}

bool plx_diff_contains_changes(const plx_hunk_t *hunks) {
  for (const plx_hunk_t *h = hunks; h; h = h->next) {
    if (h->type != PLX_HUNK_COMMON) return true;
  }
  return false;
}
