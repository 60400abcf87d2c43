#include "plx_lcs.h"

#include <cstring>

namespace {

// A run on one furthest-reaching path; paths share their older runs, so runs form a tree that
// is walked from a leaf back to the start.
struct PathRun {
  uint32_t a;
  uint32_t b;
  uint32_t len;
  uint32_t prev;  // index + 1 of the run before it on the path, 0 at the start
};

// The O(NP) comparison of Wu, Manber, Myers and Miller over a (sequence 0) and b (sequence 1).
// The algorithm runs on the shorter sequence as its first; entries of the furthest-point array
// start at "nothing consumed minus one" so that the seed on diagonal -1 leads into (0, 0).
bool OndpRuns(const uint32_t *a, size_t na, const uint32_t *b, size_t nb,
              plx_pool_array<plx_run_t> *out, apr_pool_t *pool) {
  if (na == 0 || nb == 0) return true;
  const bool swapped = na > nb;
  const uint32_t *first = swapped ? b : a;
  const uint32_t *second = swapped ? a : b;
  const int64_t m = static_cast<int64_t>(swapped ? nb : na);
  const int64_t n = static_cast<int64_t>(swapped ? na : nb);
  const int64_t delta = n - m;
  const size_t entries = static_cast<size_t>(m + n + 3);

  apr_pool_t *work = nullptr;
  if (apr_pool_create(&work, pool) != APR_SUCCESS) return false;
  int64_t *fy = static_cast<int64_t *>(apr_palloc(work, entries * sizeof(int64_t)));
  uint32_t *fr = static_cast<uint32_t *>(apr_pcalloc(work, entries * sizeof(uint32_t)));
  if (!fy || !fr) {
    apr_pool_destroy(work);
    return false;
  }
  for (size_t i = 0; i < entries; ++i) fy[i] = -1;
  int64_t *y_of = fy + (m + 1);
  uint32_t *run_of = fr + (m + 1);
  bool ok = true;
  {
  plx_pool_array<PathRun> path(work);

  auto snake = [&](int64_t k) {
    int64_t y;
    uint32_t run;
    if (y_of[k - 1] + 1 > y_of[k + 1]) {
      y = y_of[k - 1] + 1;
      run = run_of[k - 1];
    } else {
      y = y_of[k + 1];
      run = run_of[k + 1];
    }
    int64_t x = y - k;
    const int64_t x0 = x;
    const int64_t y0 = y;
    while (x < m && y < n && first[x] == second[y]) {
      ++x;
      ++y;
    }
    if (x != x0) {
      PathRun r;
      r.a = static_cast<uint32_t>(swapped ? y0 : x0);
      r.b = static_cast<uint32_t>(swapped ? x0 : y0);
      r.len = static_cast<uint32_t>(x - x0);
      r.prev = run;
      if (!path.push_back(r)) ok = false;
      run = static_cast<uint32_t>(path.size());
    }
    y_of[k] = y;
    run_of[k] = run;
  };

  for (int64_t p = 0; ok; ++p) {
    for (int64_t k = -p; k <= delta - 1; ++k) snake(k);
    for (int64_t k = delta + p; k >= delta; --k) snake(k);
    if (y_of[delta] >= n) break;
  }
  if (ok) {
    size_t count = 0;
    for (uint32_t r = run_of[delta]; r; r = path[r - 1].prev) ++count;
    size_t base = out->size();
    ok = out->reserve(base + count);
    if (ok) {
      for (size_t i = 0; i < count; ++i) out->push_back(plx_run_t{});
      size_t i = base + count;
      for (uint32_t r = run_of[delta]; r; r = path[r - 1].prev) {
        const PathRun &pr = path[r - 1];
        (*out)[--i] = plx_run_t{pr.a, pr.b, pr.len};
      }
    }
  }
  }
  apr_pool_destroy(work);
  return ok;
}

// Slides runs: a run followed, with no gap on one side, by another run can move to stand right
// before that run on the side with the gap when the tokens there equal its own.
bool MergeRunsPass(const uint32_t *a, const uint32_t *b, plx_pool_array<plx_run_t> *runs) {
  size_t n = runs->size();
  if (n < 2) return false;
  plx_run_t *r = runs->data();
  bool merged = false;
  size_t w = 0;  // cur
  for (size_t next = 1; next < n; ++next) {
    plx_run_t &cur = r[w];
    const plx_run_t &nx = r[next];
    bool moved = false;
    if (nx.len != 0) {
      int64_t gap0 = int64_t(nx.a) - cur.a - cur.len;
      int64_t gap1 = int64_t(nx.b) - cur.b - cur.len;
      bool both_zero = gap0 == 0 && gap1 == 0;
      bool both_positive = gap0 > 0 && gap1 > 0;
      if (!both_zero && !both_positive) {
        const uint32_t *seq = gap1 > 0 ? b : a;
        uint32_t cur_start = gap1 > 0 ? cur.b : cur.a;
        uint32_t next_start = gap1 > 0 ? nx.b : nx.a;
        uint32_t len = cur.len;
        if (next_start >= len &&
            std::memcmp(seq + cur_start, seq + (next_start - len), len * sizeof(uint32_t)) == 0) {
          if (gap1 > 0) {
            cur.b = next_start - len;
          } else {
            cur.a = next_start - len;
          }
          cur.len += nx.len;
          merged = true;
          moved = true;
        }
      }
    }
    if (!moved) r[++w] = nx;
  }
  runs->resize_down(w + 1);
  return merged;
}

}  // namespace

bool plx_lcs(const uint32_t *a, size_t na, const uint32_t *b, size_t nb, uint32_t nclasses,
             plx_pool_array<plx_run_t> *runs, apr_pool_t *pool) {
  runs->clear();
  apr_pool_t *work = nullptr;
  if (apr_pool_create(&work, pool) != APR_SUCCESS) return false;
  bool ok = true;

  // A token whose class the other sequence lacks is in no common subsequence. Leaving such tokens
  // out keeps the longest common subsequence and keeps the comparison of two files with little
  // in common from costing the product of their lengths.
  // Short sequences drawn from many classes (a conflict inside a long file) skip the filter:
  // clearing a table of every class would cost more than the comparison it saves.
  size_t ka = na;
  size_t kb = nb;
  uint8_t *seen = nullptr;
  if (nclasses / 8 <= na + nb) {
    seen = static_cast<uint8_t *>(apr_pcalloc(work, nclasses ? nclasses : 1));
    ok = seen != nullptr;
  }
  if (seen) {
    for (size_t i = 0; i < na; ++i) seen[a[i]] |= 1;
    for (size_t i = 0; i < nb; ++i) seen[b[i]] |= 2;
    ka = 0;
    kb = 0;
    for (size_t i = 0; i < na; ++i) ka += seen[a[i]] == 3;
    for (size_t i = 0; i < nb; ++i) kb += seen[b[i]] == 3;
  }

  if (ok && ka == na && kb == nb) {
    ok = OndpRuns(a, na, b, nb, runs, work);
  } else if (ok && ka != 0 && kb != 0) {
    uint32_t *ra = static_cast<uint32_t *>(apr_palloc(work, ka * sizeof(uint32_t)));
    uint32_t *rb = static_cast<uint32_t *>(apr_palloc(work, kb * sizeof(uint32_t)));
    uint32_t *ma = static_cast<uint32_t *>(apr_palloc(work, ka * sizeof(uint32_t)));
    uint32_t *mb = static_cast<uint32_t *>(apr_palloc(work, kb * sizeof(uint32_t)));
    ok = ra && rb && ma && mb;
    if (ok) {
      size_t j = 0;
      for (size_t i = 0; i < na; ++i) {
        if (seen[a[i]] == 3) ra[j] = a[i], ma[j++] = static_cast<uint32_t>(i);
      }
      j = 0;
      for (size_t i = 0; i < nb; ++i) {
        if (seen[b[i]] == 3) rb[j] = b[i], mb[j++] = static_cast<uint32_t>(i);
      }
      plx_pool_array<plx_run_t> reduced(work);
      ok = OndpRuns(ra, ka, rb, kb, &reduced, work);
      // Back to the full sequences: a run of the reduced ones splits where left-out tokens
      // stood between its tokens.
      for (size_t r = 0; ok && r < reduced.size(); ++r) {
        const plx_run_t &rr = reduced[r];
        plx_run_t cur{ma[rr.a], mb[rr.b], 1};
        for (uint32_t t = 1; ok && t < rr.len; ++t) {
          uint32_t x = ma[rr.a + t];
          uint32_t y = mb[rr.b + t];
          if (x == cur.a + cur.len && y == cur.b + cur.len) {
            ++cur.len;
          } else {
            ok = runs->push_back(cur);
            cur = plx_run_t{x, y, 1};
          }
        }
        if (ok) ok = runs->push_back(cur);
      }
    }
  }
  if (ok) ok = runs->push_back(plx_run_t{static_cast<uint32_t>(na), static_cast<uint32_t>(nb), 0});
  while (ok && MergeRunsPass(a, b, runs)) {
  }
  apr_pool_destroy(work);
  return ok;
}
