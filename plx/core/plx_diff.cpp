#include "plx_diff.h"

#include <algorithm>
#include <cstring>

#include "plx_error.h"
#include "plx_huge_alloc.h"
#include "plx_lcs.h"
#include "plx_pool_array.h"

namespace {

constexpr size_t kMaxTokens = PLX_LCS_MAX_LENGTH;

// Gives every distinct token (under the source's compare) one class number: an open-addressing
// table keyed by the source's hash, in a pool that goes as soon as all sources are read. A slot
// holds 32 bits of the hash and the class, the tokens stand in an array by class: eight bytes
// a slot keep a table of every line of two large files small enough to stay in the caches.
class TokenClasses {
 public:
  TokenClasses(apr_pool_t *pool, void *baton, const plx_fns_t *fns)
      : pool_(pool), baton_(baton), fns_(fns), tokens_(pool) {}
  ~TokenClasses() {
    if (slots_pool_) apr_pool_destroy(slots_pool_);
  }
  TokenClasses(const TokenClasses &) = delete;
  TokenClasses &operator=(const TokenClasses &) = delete;

  // The class of a token; a token equal to an earlier one is discarded.
  bool Classify(void *token, uint32_t *cls) { return ClassifyHashed(token, Hash(token), cls); }
  // The same in two steps: the hash first, so that the slot can be fetched from memory ahead of
  // the look-up (Prefetch), which then finds it in the cache.
  uint32_t Hash(void *token) const { return Mix(fns_->hash(baton_, token)); }
  void Prefetch(uint32_t h) const {
    if (capacity_) __builtin_prefetch(&slots_[h & (capacity_ - 1)]);
  }
  bool ClassifyHashed(void *token, uint32_t h, uint32_t *cls) {
    if ((tokens_.size() + 1) * 4 > capacity_ * 3 && !Grow(capacity_ ? capacity_ * 2 : kFirstCapacity)) return false;
    for (size_t i = h & (capacity_ - 1);; i = (i + 1) & (capacity_ - 1)) {
      Slot &s = slots_[i];
      if (s.cls_plus_one == 0) {
        if (!tokens_.push_back(token)) return false;
        s.hash = h;
        s.cls_plus_one = static_cast<uint32_t>(tokens_.size());
        *cls = s.cls_plus_one - 1;
        return true;
      }
      if (s.hash == h && fns_->compare(baton_, tokens_[s.cls_plus_one - 1], token) == 0) {
        if (fns_->discard) fns_->discard(baton_, token);
        *cls = s.cls_plus_one - 1;
        return true;
      }
    }
  }
  // Whether a token belongs to a known class: it equals the class's first token. A token that
  // does is discarded.
  bool Matches(uint32_t cls, void *token) {
    if (fns_->compare(baton_, tokens_[cls], token) != 0) return false;
    if (fns_->discard) fns_->discard(baton_, token);
    return true;
  }
  uint32_t count() const { return static_cast<uint32_t>(tokens_.size()); }
  // Room for n tokens' classes. Lines repeat, but seldom so much that fewer than a quarter of
  // them start a class: the table starts at the size that holds a quarter of them (a quarter
  // of its slots stay free), which spares the smaller tables that growing would fill on the way.
  bool Reserve(size_t n) {
    if (!tokens_.reserve(n)) return false;
    size_t cap = kFirstCapacity;
    while (cap * 3 < n && cap <= UINT32_MAX) cap *= 2;
    return cap <= capacity_ || Grow(cap);
  }

 private:
  struct Slot {
    uint32_t hash;
    uint32_t cls_plus_one;  // 0: free
  };

  // Folds the upper half into the lower one, which both chooses the slot and is kept.
  static uint32_t Mix(uint64_t h) { return static_cast<uint32_t>(h ^ (h >> 32)); }

  static constexpr size_t kFirstCapacity = 64;

  // Moves the classes into a table of cap slots, a power of two.
  bool Grow(size_t cap) {
    apr_pool_t *pool = nullptr;
    if (cap > UINT32_MAX || apr_pool_create(&pool, pool_) != APR_SUCCESS) return false;
    Slot *slots = static_cast<Slot *>(plx_palloc_huge(pool, cap * sizeof(Slot)));
    if (!slots) {
      apr_pool_destroy(pool);
      return false;
    }
    std::memset(static_cast<void *>(slots), 0, cap * sizeof(Slot));
    for (size_t i = 0; i < capacity_; ++i) {
      if (!slots_[i].cls_plus_one) continue;
      size_t j = slots_[i].hash & (cap - 1);
      while (slots[j].cls_plus_one) j = (j + 1) & (cap - 1);
      slots[j] = slots_[i];
    }
    if (slots_pool_) apr_pool_destroy(slots_pool_);
    slots_pool_ = pool;
    slots_ = slots;
    capacity_ = cap;
    return true;
  }

  apr_pool_t *pool_;
  void *baton_;
  const plx_fns_t *fns_;
  plx_pool_array<void *> tokens_;
  apr_pool_t *slots_pool_ = nullptr;
  Slot *slots_ = nullptr;
  size_t capacity_ = 0;
};

using ClassSeq = plx_pool_array<uint32_t>;

svn_error_t *OutOfMemory() { return PLX_ERROR(PLX_ERR_INVALID, "Out of memory"); }

// Where each class of the original first occurs, so that reading another source can go on from
// there.
using FirstPlaces = plx_pool_array<uint32_t>;

// plx_get_tokens: one source into its sequence of classes. The other sources are mostly the
// original's lines in the original's order, so each of their tokens is first tried against the
// class that follows, in the original, the place of the token before it: one compare with a
// token just looked at, where the class table would cost a hash of the token and a look at a
// random place in a large table. A token that equals a class's first token belongs to that
// class, so both ways give the same class.
// The original's tokens are nearly all new, and each look-up of a new one lands on a random
// slot of a table too large for the caches: tokens are read ahead of their look-up, kAhead of
// them in a ring, and the slot of each is fetched from memory when it is read, so that every
// look-up finds its slot fetched kAhead look-ups earlier. The classes are the same as one by
// one: the look-ups still go in order.
svn_error_t *GetOriginalTokens(ClassSeq *seq, TokenClasses *classes, void *baton, const plx_fns_t *fns,
                               FirstPlaces *first_places) {
  constexpr size_t kAhead = 16;
  PLX_ERR(fns->open(baton, PLX_SOURCE_ORIGINAL));
  // Every token may start a class of its own. Room that stays unused is never touched.
  if (fns->token_count_hint) {
    const size_t n = std::min(fns->token_count_hint(baton, PLX_SOURCE_ORIGINAL), kMaxTokens);
    if (!seq->reserve(n) || !first_places->reserve(n) || !classes->Reserve(n)) {
      svn_error_clear(fns->close(baton, PLX_SOURCE_ORIGINAL));
      return OutOfMemory();
    }
  }
  void *tokens[kAhead];
  uint32_t hashes[kAhead];
  size_t ahead = 0;  // tokens read and not yet looked up: the ring from `next` on
  size_t next = 0;
  bool more = true;
  // Reads one more token into the ring's free place, if the source has one.
  auto read_ahead = [&]() -> svn_error_t * {
    void *token = nullptr;
    PLX_ERR(fns->next_token(&token, baton, PLX_SOURCE_ORIGINAL));
    if (!token) {
      more = false;
      return nullptr;
    }
    const size_t at = (next + ahead) % kAhead;
    tokens[at] = token;
    hashes[at] = classes->Hash(token);
    classes->Prefetch(hashes[at]);
    ++ahead;
    return nullptr;
  };
  svn_error_t *err = nullptr;
  while (more && ahead < kAhead && !err) err = read_ahead();
  while (ahead > 0 && !err) {
    void *const token = tokens[next];
    const uint32_t hash = hashes[next];
    next = (next + 1) % kAhead;
    --ahead;
    uint32_t cls = 0;
    bool ok = seq->size() < kMaxTokens && classes->ClassifyHashed(token, hash, &cls);
    // A new class: this is its first place.
    if (ok && cls == first_places->size()) ok = first_places->push_back(static_cast<uint32_t>(seq->size()));
    if (!ok || !seq->push_back(cls)) {
      err = seq->size() >= kMaxTokens ? PLX_ERROR(PLX_ERR_INVALID, "Input too large") : OutOfMemory();
    } else if (more) {
      err = read_ahead();
    }
  }
  if (err) {
    svn_error_clear(fns->close(baton, PLX_SOURCE_ORIGINAL));
    return err;
  }
  return fns->close(baton, PLX_SOURCE_ORIGINAL);
}

svn_error_t *GetTokens(ClassSeq *seq, TokenClasses *classes, void *baton, const plx_fns_t *fns,
                       int source, const ClassSeq *original, FirstPlaces *first_places) {
  if (!original) return GetOriginalTokens(seq, classes, baton, fns, first_places);
  PLX_ERR(fns->open(baton, source));
  // Room for the tokens the source says it has, else for as many as the original has, which
  // the other sources mostly come near: growing by doubling would copy the sequence and fault
  // in fresh memory for each copy. Room that stays unused is never touched.
  const size_t expected = fns->token_count_hint ? std::min(fns->token_count_hint(baton, source), kMaxTokens)
                                                : original->size() + 1;
  if (!seq->reserve(expected)) {
    svn_error_clear(fns->close(baton, source));
    return OutOfMemory();
  }
  size_t guess = 0;  // where in the original the next token is expected
  for (;;) {
    void *token = nullptr;
    svn_error_t *err = fns->next_token(&token, baton, source);
    if (err) {
      svn_error_clear(fns->close(baton, source));
      return err;
    }
    if (!token) break;
    uint32_t cls = 0;
    bool ok = seq->size() < kMaxTokens;
    if (ok && guess < original->size() && classes->Matches((*original)[guess], token)) {
      cls = (*original)[guess++];
    } else if (ok) {
      ok = classes->Classify(token, &cls);
      if (ok && cls < first_places->size()) guess = (*first_places)[cls] + 1;
    }
    if (!ok || !seq->push_back(cls)) {
      svn_error_clear(fns->close(baton, source));
      return seq->size() >= kMaxTokens ? PLX_ERROR(PLX_ERR_INVALID, "Input too large")
                                       : OutOfMemory();
    }
  }
  return fns->close(baton, source);
}

// Reads the sources into sequences of classes; the class table and the sources' tokens are gone
// when it returns.
svn_error_t *ReadSources(ClassSeq **seqs, int nsources, uint32_t *nclasses, void *baton,
                         const plx_fns_t *fns, apr_pool_t *pool) {
  apr_pool_t *tree_pool = nullptr;
  if (apr_pool_create(&tree_pool, pool) != APR_SUCCESS) return OutOfMemory();
  svn_error_t *err = nullptr;
  {
    TokenClasses classes(tree_pool, baton, fns);
    FirstPlaces first_places(tree_pool);
    for (int s = 0; s < nsources && !err; ++s) {
      err = GetTokens(seqs[s], &classes, baton, fns, s, s == 0 ? nullptr : seqs[0], &first_places);
    }
    *nclasses = classes.count();
  }
  if (fns->discard_all) fns->discard_all(baton);
  apr_pool_destroy(tree_pool);
  return err;
}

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
  if (apr_pool_create(&work, pool) != APR_SUCCESS) return OutOfMemory();
  svn_error_t *err = nullptr;
  {
    plx_pool_array<plx_run_t> runs(work);
    if (!plx_lcs(a, na, b, nb, nclasses, &runs, work)) {
      err = OutOfMemory();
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
  if (apr_pool_create(&work, pool) != APR_SUCCESS) return OutOfMemory();
  svn_error_t *err = nullptr;
  {
    plx_pool_array<plx_run_t> r01(work), r02(work);
    HunkList out(pool);
    if (!plx_lcs(seqs[0], lengths[0], seqs[1], lengths[1], nclasses, &r01, work) ||
        !plx_lcs(seqs[0], lengths[0], seqs[2], lengths[2], nclasses, &r02, work) ||
        !BuildDiff3(r01, r02, seqs[1], seqs[2], nclasses, &out, pool)) {
      err = OutOfMemory();
    } else {
      *hunks = out.head();
    }
  }
  apr_pool_destroy(work);
  return err;
}

svn_error_t *plx_diff2(plx_hunk_t **hunks, void *baton, const plx_fns_t *fns, apr_pool_t *pool) {
  *hunks = nullptr;
  apr_pool_t *work = nullptr;
  if (apr_pool_create(&work, pool) != APR_SUCCESS) return OutOfMemory();
  svn_error_t *err = nullptr;
  {
    ClassSeq s0(work), s1(work);
    ClassSeq *seqs[] = {&s0, &s1};
    uint32_t nclasses = 0;
    err = ReadSources(seqs, 2, &nclasses, baton, fns, work);
    if (!err) err = plx_diff2_classes(hunks, s0.data(), s0.size(), s1.data(), s1.size(), nclasses, pool);
  }
  apr_pool_destroy(work);
  return err;
}

svn_error_t *plx_diff3(plx_hunk_t **hunks, void *baton, const plx_fns_t *fns, apr_pool_t *pool) {
  *hunks = nullptr;
  apr_pool_t *work = nullptr;
  if (apr_pool_create(&work, pool) != APR_SUCCESS) return OutOfMemory();
  svn_error_t *err = nullptr;
  {
    ClassSeq s0(work), s1(work), s2(work);
    ClassSeq *seqs[] = {&s0, &s1, &s2};
    uint32_t nclasses = 0;
    err = ReadSources(seqs, 3, &nclasses, baton, fns, work);
    if (!err) {
      const uint32_t *data[] = {s0.data(), s1.data(), s2.data()};
      const size_t lengths[] = {s0.size(), s1.size(), s2.size()};
      err = plx_diff3_classes(hunks, data, lengths, nclasses, pool);
    }
  }
  apr_pool_destroy(work);
  return err;
}

bool plx_diff_contains_changes(const plx_hunk_t *hunks) {
  for (const plx_hunk_t *h = hunks; h; h = h->next) {
    if (h->type != PLX_HUNK_COMMON) return true;
  }
  return false;
}
