#include "plx_folder_pairing.h"

#include <svn_string.h>

#include <algorithm>
#include <cstring>

namespace {

struct Candidate {
  const plx_folder_item *item;
  bool right;
};

int CompareNames(const Candidate &a, const Candidate &b) {
  const int folded = svn_cstring_casecmp(a.item->name, b.item->name);
  return folded ? folded : std::strcmp(a.item->name, b.item->name);
}

// Left before right for one exact name, so that an exact pair stands side by side.
bool Before(const Candidate &a, const Candidate &b) {
  const int c = CompareNames(a, b);
  return c ? c < 0 : !a.right && b.right;
}

bool SameFamily(const Candidate &a, const Candidate &b) { return svn_cstring_casecmp(a.item->name, b.item->name) == 0; }

bool Add(const plx_pool_array<plx_folder_item> &items, bool right, plx_pool_array<Candidate> *all) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (!all->push_back({&items[i], right})) return false;
  }
  return true;
}

plx_folder_pair PairOf(const Candidate &a, const Candidate *b) {
  plx_folder_pair p = {nullptr, nullptr};
  (a.right ? p.right : p.left) = a.item;
  if (b) (b->right ? p.right : p.left) = b->item;
  return p;
}

// Pairs one family of names that are equal without regard to case, [begin, end) in order.
bool PairFamily(const Candidate *begin, const Candidate *end, plx_pool_array<plx_folder_pair> *pairs) {
  if (end - begin == 2 && begin[0].right != begin[1].right) return pairs->push_back(PairOf(begin[0], &begin[1]));
  for (const Candidate *c = begin; c < end; ++c) {
    const bool exact = c + 1 < end && std::strcmp(c->item->name, c[1].item->name) == 0;
    if (!pairs->push_back(PairOf(*c, exact ? c + 1 : nullptr))) return false;
    if (exact) ++c;
  }
  return true;
}

}  // namespace

bool plx_folder_pair_up(const plx_pool_array<plx_folder_item> &left, const plx_pool_array<plx_folder_item> &right,
                        apr_pool_t *scratch, plx_pool_array<plx_folder_pair> *pairs) {
  plx_pool_array<Candidate> all(scratch);
  if (!all.reserve(left.size() + right.size()) || !Add(left, false, &all) || !Add(right, true, &all)) return false;
  std::sort(all.begin(), all.end(), Before);
  for (const Candidate *c = all.begin(); c < all.end();) {
    const Candidate *end = c + 1;
    while (end < all.end() && SameFamily(*c, *end)) ++end;
    if (!PairFamily(c, end, pairs)) return false;
    c = end;
  }
  return true;
}
