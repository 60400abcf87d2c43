#pragma once

// Reading token sources into sequences of classes (equal tokens get equal class numbers), the
// first step of every line comparison. The reading is written once for any source type: the
// engine's document lines are read through a source whose tokens, hashes and compares the
// compiler sees (a comparison of two large files makes nearly a million of each), the token
// sources of plx_working_file_merge.h through their callbacks.
//
// A Source provides:
//   using Token = ...;  copied freely
//   svn_error_t *Open(int source), *Close(int source);
//   svn_error_t *Next(int source, Token *token, bool *more);  *more false at the end
//   uint32_t Hash(const Token &) const;  equal tokens hash alike
//   bool Equal(const Token &, const Token &) const;
//   void Discard(const Token &);  the token equals the first token of a known class
//   void DiscardAll();            no token is needed any more
//   size_t CountHint(int source) const;  about how many tokens the source has; 0 when unknown

#include <apr_pools.h>
#include <svn_error.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "plx_diff.h"
#include "plx_error.h"
#include "plx_huge_alloc.h"
#include "plx_lcs.h"
#include "plx_pool_array.h"

using plx_class_seq = plx_pool_array<uint32_t>;

// Gives every distinct token (under the source's compare) one class number: an open-addressing
// table keyed by the source's hash, in a pool that goes as soon as all sources are read. A slot
// holds 32 bits of the hash and the class, the tokens stand in an array by class: eight bytes
// a slot keep a table of every line of two large files small enough to stay in the caches.
template <typename Source>
class plx_token_classes {
 public:
  using Token = typename Source::Token;

  plx_token_classes(apr_pool_t *pool, Source *source) : pool_(pool), source_(source), tokens_(pool) {}
  ~plx_token_classes() {
    if (slots_pool_) apr_pool_destroy(slots_pool_);
  }
  plx_token_classes(const plx_token_classes &) = delete;
  plx_token_classes &operator=(const plx_token_classes &) = delete;

  // The class of a token; a token equal to an earlier one is discarded.
  bool Classify(const Token &token, uint32_t *cls) { return ClassifyHashed(token, source_->Hash(token), cls); }
  // The same in two steps: the hash first, so that the slot can be fetched from memory ahead of
  // the look-up (Prefetch), which then finds it in the cache.
  void Prefetch(uint32_t h) const {
    if (capacity_) __builtin_prefetch(&slots_[h & (capacity_ - 1)]);
  }
  bool ClassifyHashed(const Token &token, uint32_t h, uint32_t *cls) {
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
      if (s.hash == h && source_->Equal(tokens_[s.cls_plus_one - 1], token)) {
        source_->Discard(token);
        *cls = s.cls_plus_one - 1;
        return true;
      }
    }
  }
  // Whether a token belongs to a known class: it equals the class's first token. A token that
  // does is discarded.
  bool Matches(uint32_t cls, const Token &token) {
    if (!source_->Equal(tokens_[cls], token)) return false;
    source_->Discard(token);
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
  Source *source_;
  plx_pool_array<Token> tokens_;
  apr_pool_t *slots_pool_ = nullptr;
  Slot *slots_ = nullptr;
  size_t capacity_ = 0;
};

namespace plx_token_classes_detail {

constexpr size_t kMaxTokens = PLX_LCS_MAX_LENGTH;

// Where each class of the original first occurs, so that reading another source can go on from
// there.
using FirstPlaces = plx_pool_array<uint32_t>;

inline svn_error_t *TooLargeOrOutOfMemory(const plx_class_seq &seq) {
  return seq.size() >= kMaxTokens ? PLX_ERROR(PLX_ERR_INVALID, "Input too large") : PLX_OUT_OF_MEMORY();
}

// The original: its tokens are nearly all new, and each look-up of a new one lands on a random
// slot of a table too large for the caches. Tokens are read ahead of their look-up, kAhead of
// them in a ring, and the slot of each is fetched from memory when it is read, so that every
// look-up finds its slot fetched kAhead look-ups earlier. The classes are the same as one by
// one: the look-ups still go in order.
template <typename Source>
svn_error_t *ReadOriginal(Source *src, plx_class_seq *seq, plx_token_classes<Source> *classes,
                          FirstPlaces *first_places) {
  using Token = typename Source::Token;
  constexpr size_t kAhead = 16;
  // Every token may start a class of its own. Room that stays unused is never touched.
  if (const size_t hint = std::min(src->CountHint(PLX_SOURCE_ORIGINAL), kMaxTokens)) {
    if (!seq->reserve(hint) || !first_places->reserve(hint) || !classes->Reserve(hint)) return PLX_OUT_OF_MEMORY();
  }
  Token tokens[kAhead];
  uint32_t hashes[kAhead];
  size_t ahead = 0;  // tokens read and not yet looked up: the ring from `next` on
  size_t next = 0;
  bool more = true;
  // Reads one more token into the ring's free place, if the source has one.
  auto read_ahead = [&]() -> svn_error_t * {
    const size_t at = (next + ahead) % kAhead;
    PLX_ERR(src->Next(PLX_SOURCE_ORIGINAL, &tokens[at], &more));
    if (!more) return nullptr;
    hashes[at] = src->Hash(tokens[at]);
    classes->Prefetch(hashes[at]);
    ++ahead;
    return nullptr;
  };
  while (more && ahead < kAhead) PLX_ERR(read_ahead());
  while (ahead > 0) {
    const Token token = tokens[next];
    const uint32_t hash = hashes[next];
    next = (next + 1) % kAhead;
    --ahead;
    uint32_t cls = 0;
    bool ok = seq->size() < kMaxTokens && classes->ClassifyHashed(token, hash, &cls);
    // A new class: this is its first place.
    if (ok && cls == first_places->size()) ok = first_places->push_back(static_cast<uint32_t>(seq->size()));
    if (!ok || !seq->push_back(cls)) return TooLargeOrOutOfMemory(*seq);
    if (more) PLX_ERR(read_ahead());
  }
  return nullptr;
}

// Another source: mostly the original's tokens in the original's order, so each token is first
// tried against the class that follows, in the original, the place of the token before it: one
// compare with a token just looked at, where the class table would cost a hash of the token and
// a look at a random place in a large table. A token that equals a class's first token belongs
// to that class, so both ways give the same class.
template <typename Source>
svn_error_t *ReadOther(Source *src, int source, plx_class_seq *seq, plx_token_classes<Source> *classes,
                       const plx_class_seq &original, const FirstPlaces &first_places) {
  // Room for the tokens the source says it has, else for as many as the original has, which
  // the other sources mostly come near: growing by doubling would copy the sequence and fault
  // in fresh memory for each copy. Room that stays unused is never touched.
  const size_t hint = src->CountHint(source);
  if (!seq->reserve(hint ? std::min(hint, kMaxTokens) : original.size() + 1)) return PLX_OUT_OF_MEMORY();
  size_t guess = 0;  // where in the original the next token is expected
  for (;;) {
    typename Source::Token token;
    bool more = false;
    PLX_ERR(src->Next(source, &token, &more));
    if (!more) return nullptr;
    uint32_t cls = 0;
    bool ok = seq->size() < kMaxTokens;
    if (ok && guess < original.size() && classes->Matches(original[guess], token)) {
      cls = original[guess++];
    } else if (ok) {
      ok = classes->Classify(token, &cls);
      if (ok && cls < first_places.size()) guess = first_places[cls] + 1;
    }
    if (!ok || !seq->push_back(cls)) return TooLargeOrOutOfMemory(*seq);
  }
}

template <typename Source>
svn_error_t *ReadOne(Source *src, int source, plx_class_seq *seq, plx_token_classes<Source> *classes,
                     const plx_class_seq &original, FirstPlaces *first_places) {
  PLX_ERR(src->Open(source));
  svn_error_t *err = source == PLX_SOURCE_ORIGINAL ? ReadOriginal(src, seq, classes, first_places)
                                                  : ReadOther(src, source, seq, classes, original, *first_places);
  if (err) {
    svn_error_clear(src->Close(source));
    return err;
  }
  return src->Close(source);
}

}  // namespace plx_token_classes_detail

// Reads the sources into sequences of classes; the class table and the sources' tokens are gone
// when it returns.
template <typename Source>
svn_error_t *plx_read_classes(Source *src, plx_class_seq *const *seqs, int nsources, uint32_t *nclasses,
                              apr_pool_t *pool) {
  using namespace plx_token_classes_detail;
  apr_pool_t *tree_pool = nullptr;
  if (apr_pool_create(&tree_pool, pool) != APR_SUCCESS) return PLX_OUT_OF_MEMORY();
  svn_error_t *err = nullptr;
  {
    plx_token_classes<Source> classes(tree_pool, src);
    FirstPlaces first_places(tree_pool);
    for (int s = 0; s < nsources && !err; ++s) err = ReadOne(src, s, seqs[s], &classes, *seqs[0], &first_places);
    *nclasses = classes.count();
  }
  src->DiscardAll();
  apr_pool_destroy(tree_pool);
  return err;
}

// The comparison of two or three sources: their classes, then the comparison of the class
// sequences (plx_diff2_classes, plx_diff3_classes).
template <typename Source>
svn_error_t *plx_diff_source(plx_hunk_t **hunks, Source *src, int nsources, apr_pool_t *pool) {
  *hunks = nullptr;
  apr_pool_t *work = nullptr;
  if (apr_pool_create(&work, pool) != APR_SUCCESS) return PLX_OUT_OF_MEMORY();
  svn_error_t *err = nullptr;
  {
    plx_class_seq s0(work), s1(work), s2(work);
    plx_class_seq *const seqs[] = {&s0, &s1, &s2};
    uint32_t nclasses = 0;
    err = plx_read_classes(src, seqs, nsources, &nclasses, work);
    if (!err && nsources == 2) {
      err = plx_diff2_classes(hunks, s0.data(), s0.size(), s1.data(), s1.size(), nclasses, pool);
    } else if (!err) {
      const uint32_t *data[] = {s0.data(), s1.data(), s2.data()};
      const size_t lengths[] = {s0.size(), s1.size(), s2.size()};
      err = plx_diff3_classes(hunks, data, lengths, nclasses, pool);
    }
  }
  apr_pool_destroy(work);
  return err;
}
