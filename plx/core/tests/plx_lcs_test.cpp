#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "plx_diff.h"
#include "plx_lcs.h"
#include "plx_test_support.h"

namespace {

using plxtest::Describe;
using plxtest::Dump;
using plxtest::IntSource;
using plxtest::PoolTest;
using Seq = std::vector<int>;

class HunkListTest : public PoolTest {
 protected:
  std::string Diff2(const Seq &a, const Seq &b) {
    IntSource src{{a, b}};
    plx_hunk_t *h = nullptr;
    EXPECT_EQ(Describe(plx_diff2(&h, &src, &IntSource::fns, pool_)), "ok");
    return Dump(h, false);
  }
  plx_hunk_t *Diff3(const Seq &o, const Seq &m, const Seq &l) {
    src_ = IntSource{{o, m, l}};
    plx_hunk_t *h = nullptr;
    EXPECT_EQ(Describe(plx_diff3(&h, &src_, &IntSource::fns, pool_)), "ok");
    return h;
  }
  IntSource src_;
};

enum { P = 1, Q, Z, A, B, C, X, Y };

TEST_F(HunkListTest, TwoWayLists) {
  struct Case {
    Seq a, b;
    std::string hunks;
  } cases[] = {
      {{}, {}, ""},
      {{}, {A, B, C}, "1 0+0 0+3;"},
      {{A, B, C}, {}, "1 0+3 0+0;"},
      {{A, B}, {A, B}, "0 0+2 0+2;"},
      // The sliding pass moves the match of P to the second P: P Z is inserted before P Q.
      {{P, Q}, {P, Z, P, Q}, "1 0+0 0+2;0 0+2 2+2;"},
      {{A, B, C}, {A, X, C}, "0 0+1 0+1;1 1+1 1+1;0 2+1 2+1;"},
      {{A, B, C}, {X, Y, Z}, "1 0+3 0+3;"},
      // Runs slide only towards a following run, never past the end.
      {{A, A, A}, {A, A}, "0 0+2 0+2;1 2+1 2+0;"},
  };
  for (const Case &c : cases) EXPECT_EQ(Diff2(c.a, c.b), c.hunks);
}

TEST_F(HunkListTest, ThreeWayLists) {
  struct Case {
    Seq o, m, l;
    std::string hunks;
  } cases[] = {
      {{A, B, C}, {A, B, C}, {A, B, C}, "0 0+3 0+3 0+3;"},
      {{A, B, C}, {A, X, C}, {A, B, C}, "0 0+1 0+1 0+1;1 1+1 1+1 1+1;0 2+1 2+1 2+1;"},
      {{A, B, C}, {A, B, C}, {A, X, C}, "0 0+1 0+1 0+1;2 1+1 1+1 1+1;0 2+1 2+1 2+1;"},
      {{A, B, C}, {A, X, C}, {A, X, C}, "0 0+1 0+1 0+1;3 1+1 1+1 1+1;0 2+1 2+1 2+1;"},
      {{A, B, C}, {A, X, C}, {A, Y, C}, "0 0+1 0+1 0+1;4 1+1 1+1 1+1;0 2+1 2+1 2+1;"},
      {{A, B, C}, {A, C}, {A, C}, "0 0+1 0+1 0+1;3 1+1 1+0 1+0;0 2+1 1+1 1+1;"},
      // Changes of the two sides that touch without overlapping are no conflict; the common
      // stretch between them has no tokens.
      {{A, B, C}, {X, B, C}, {A, Y, C}, "1 0+1 0+1 0+1;0 1+0 1+0 1+0;2 1+1 1+1 1+1;0 2+1 2+1 2+1;"},
      // Additions at the end, from one side and from both.
      {{A}, {A}, {A, B}, "0 0+1 0+1 0+1;2 1+0 1+0 1+1;"},
      {{A}, {A, B}, {A}, "0 0+1 0+1 0+1;1 1+0 1+1 1+0;"},
      {{}, {}, {}, ""},
      {{}, {A}, {A}, "3 0+0 0+1 0+1;"},
  };
  for (const Case &c : cases) EXPECT_EQ(Dump(Diff3(c.o, c.m, c.l), true), c.hunks);
}

TEST_F(HunkListTest, ConflictCarriesItsResolvedList) {
  // Both sides replace B; they agree on X and Z and differ between them.
  plx_hunk_t *h = Diff3({A, B, C}, {A, X, P, Z, C}, {A, X, Q, Z, C});
  ASSERT_EQ(Dump(h, true), "0 0+1 0+1 0+1;4 1+1 1+3 1+3;0 2+1 4+1 4+1;");
  EXPECT_EQ(Dump(h->next->resolved, true), "3 1+0 1+1 1+1;4 1+1 2+1 2+1;3 1+0 3+1 3+1;");
}

// Reference length of a longest common subsequence by dynamic programming.
size_t LcsLength(const Seq &a, const Seq &b) {
  std::vector<std::vector<size_t>> t(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      t[i][j] = a[i - 1] == b[j - 1] ? t[i - 1][j - 1] + 1 : std::max(t[i - 1][j], t[i][j - 1]);
    }
  }
  return t[a.size()][b.size()];
}

Seq Slice(const Seq &s, int64_t start, int64_t len) {
  return Seq(s.begin() + start, s.begin() + start + len);
}

Seq RandomSeq(std::mt19937 &rng, int alphabet) {
  Seq s(rng() % 12);
  for (int &v : s) v = static_cast<int>(rng() % alphabet);
  return s;
}

Seq Edit(std::mt19937 &rng, const Seq &base, int alphabet) {
  Seq s = base;
  for (int n = rng() % 4; n > 0; --n) {
    size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
    switch (rng() % 3) {
      case 0: s.insert(s.begin() + at, static_cast<int>(rng() % alphabet)); break;
      case 1: if (at < s.size()) s.erase(s.begin() + at); break;
      default: if (at < s.size()) s[at] = static_cast<int>(rng() % alphabet); break;
    }
  }
  return s;
}

TEST_F(HunkListTest, RandomPairsGiveMinimalTilingLists) {
  std::mt19937 rng(7);
  for (int round = 0; round < 3000; ++round) {
    int alphabet = 2 + round % 5;
    Seq a = RandomSeq(rng, alphabet);
    Seq b = round % 2 ? RandomSeq(rng, alphabet) : Edit(rng, a, alphabet);
    IntSource src{{a, b}};
    plx_hunk_t *h = nullptr;
    ASSERT_EQ(Describe(plx_diff2(&h, &src, &IntSource::fns, pool_)), "ok");
    int64_t pa = 0, pb = 0;
    size_t common = 0;
    int last_type = -1;
    for (; h; h = h->next) {
      ASSERT_EQ(h->original_start, pa);
      ASSERT_EQ(h->modified_start, pb);
      ASSERT_NE(h->type, last_type) << "neighbouring hunks of one type";
      if (h->type == PLX_HUNK_COMMON) {
        ASSERT_EQ(h->original_length, h->modified_length);
        ASSERT_GT(h->original_length, 0);
        ASSERT_EQ(Slice(a, pa, h->original_length), Slice(b, pb, h->modified_length));
        common += h->original_length;
      } else {
        ASSERT_EQ(h->type, PLX_HUNK_MODIFIED);
      }
      pa += h->original_length;
      pb += h->modified_length;
      last_type = h->type;
    }
    ASSERT_EQ(pa, static_cast<int64_t>(a.size()));
    ASSERT_EQ(pb, static_cast<int64_t>(b.size()));
    ASSERT_EQ(common, LcsLength(a, b)) << "round " << round;
  }
}

// A source's token count only makes room: one that is off, in either direction, must give the
// hunks that no count gives.
struct CountedSource : IntSource {
  // The count told for a source of n tokens.
  size_t (*told)(size_t n);
};

size_t ToldCount(void *baton, int source) {
  const auto *s = static_cast<const CountedSource *>(static_cast<IntSource *>(baton));
  return s->told(s->seqs[source].size());
}

TEST_F(HunkListTest, TokenCountsThatAreOffGiveTheSameHunks) {
  plx_fns_t counted = IntSource::fns;
  counted.token_count_hint = ToldCount;
  size_t (*const counts[])(size_t) = {
      [](size_t) -> size_t { return 0; },
      [](size_t n) { return n / 2; },
      [](size_t n) { return n; },
      [](size_t n) { return n * 3 + 100; },
  };
  std::mt19937 rng(5);
  for (int round = 0; round < 500; ++round) {
    const int alphabet = 2 + round % 5;
    const Seq o = RandomSeq(rng, alphabet), m = Edit(rng, o, alphabet), l = Edit(rng, o, alphabet);
    IntSource plain2{{o, m}}, plain3{{o, m, l}};
    plx_hunk_t *want2 = nullptr, *want3 = nullptr;
    ASSERT_EQ(Describe(plx_diff2(&want2, &plain2, &IntSource::fns, pool_)), "ok");
    ASSERT_EQ(Describe(plx_diff3(&want3, &plain3, &IntSource::fns, pool_)), "ok");
    for (size_t c = 0; c < std::size(counts); ++c) {
      CountedSource two, three;
      two.seqs = {o, m};
      three.seqs = {o, m, l};
      two.told = three.told = counts[c];
      plx_hunk_t *got2 = nullptr, *got3 = nullptr;
      ASSERT_EQ(Describe(plx_diff2(&got2, static_cast<IntSource *>(&two), &counted, pool_)), "ok");
      ASSERT_EQ(Describe(plx_diff3(&got3, static_cast<IntSource *>(&three), &counted, pool_)), "ok");
      EXPECT_EQ(Dump(got2, false), Dump(want2, false)) << "round " << round << ", count " << c;
      EXPECT_EQ(Dump(got3, true), Dump(want3, true)) << "round " << round << ", count " << c;
    }
  }
}

TEST_F(HunkListTest, RandomTriplesGiveHunksThatMeanTheirType) {
  std::mt19937 rng(11);
  for (int round = 0; round < 3000; ++round) {
    int alphabet = 2 + round % 6;
    Seq o = RandomSeq(rng, alphabet);
    Seq m = Edit(rng, o, alphabet);
    Seq l = Edit(rng, o, alphabet);
    plx_hunk_t *h = Diff3(o, m, l);
    int64_t po = 0, pm = 0, pl = 0;
    for (; h; h = h->next) {
      SCOPED_TRACE(::testing::Message() << "round " << round << " hunk " << h->type);
      ASSERT_EQ(h->original_start, po);
      ASSERT_EQ(h->modified_start, pm);
      ASSERT_EQ(h->latest_start, pl);
      Seq so = Slice(o, po, h->original_length);
      Seq sm = Slice(m, pm, h->modified_length);
      Seq sl = Slice(l, pl, h->latest_length);
      switch (h->type) {
        case PLX_HUNK_COMMON: ASSERT_TRUE(so == sm && so == sl); break;
        case PLX_HUNK_MODIFIED: ASSERT_TRUE(sl == so && sm != so); break;
        case PLX_HUNK_LATEST: ASSERT_TRUE(sm == so && sl != so); break;
        case PLX_HUNK_BOTH: ASSERT_TRUE(sm == sl); break;
        case PLX_HUNK_CONFLICT: {
          ASSERT_TRUE(sm != so && sl != so && sm != sl);
          // The resolved list tiles both changed sides; its alike parts agree.
          int64_t rm = pm, rl = pl;
          for (const plx_hunk_t *r = h->resolved; r; r = r->next) {
            ASSERT_EQ(r->modified_start, rm);
            ASSERT_EQ(r->latest_start, rl);
            ASSERT_TRUE(r->type == PLX_HUNK_BOTH || r->type == PLX_HUNK_CONFLICT);
            ASSERT_EQ(Slice(m, rm, r->modified_length) == Slice(l, rl, r->latest_length),
                      r->type == PLX_HUNK_BOTH);
            rm += r->modified_length;
            rl += r->latest_length;
          }
          ASSERT_EQ(rm, pm + h->modified_length);
          ASSERT_EQ(rl, pl + h->latest_length);
          break;
        }
        default: FAIL();
      }
      po += h->original_length;
      pm += h->modified_length;
      pl += h->latest_length;
    }
    ASSERT_EQ(po, static_cast<int64_t>(o.size()));
    ASSERT_EQ(pm, static_cast<int64_t>(m.size()));
    ASSERT_EQ(pl, static_cast<int64_t>(l.size()));
  }
}

// The runs of the comparison exactly as the algorithm is laid down, step by step with 1-based
// offsets, without any of the shortcuts of the engine: which of several longest subsequences is
// found depends on the tie rule of each step, and a faster implementation must keep that choice.
std::vector<plx_run_t> ReferenceRuns(const Seq &a, const Seq &b) {
  struct Entry {
    int64_t x = 0, y = 0;  // offsets of the positions in the first and second sequence; 0 untouched
    int run = -1;
  };
  struct PathRun {
    plx_run_t run;
    int prev;
  };
  std::vector<plx_run_t> out;
  const int64_t la = static_cast<int64_t>(a.size()), lb = static_cast<int64_t>(b.size());
  if (la > 0 && lb > 0) {
    const bool swapped = la > lb;
    const Seq &first = swapped ? b : a, &second = swapped ? a : b;
    const int64_t m = static_cast<int64_t>(first.size()), n = static_cast<int64_t>(second.size());
    const int64_t d = n - m;
    std::vector<Entry> fp(m + n + 3);
    auto at = [&](int64_t k) -> Entry & { return fp[k + m + 1]; };
    // Sentinels stand one past the end of each sequence and match nothing.
    auto token = [](const Seq &s, int64_t off, int sentinel) {
      return off <= static_cast<int64_t>(s.size()) ? s[off - 1] : sentinel;
    };
    std::vector<PathRun> path;
    at(-1).x = 1;  // the seed: the first position of the first sequence, the second's sentinel
    auto snake = [&](int64_t k) {
      Entry e;
      if (at(k - 1).y + 1 > at(k + 1).y) {
        e = at(k - 1);
        e.y += 1;
      } else {
        e = at(k + 1);
        e.x += 1;
      }
      const Entry start = e;
      while (token(first, e.x, -1) == token(second, e.y, -2)) ++e.x, ++e.y;
      if (e.x != start.x) {
        const uint32_t sa = static_cast<uint32_t>((swapped ? start.y : start.x) - 1);
        const uint32_t sb = static_cast<uint32_t>((swapped ? start.x : start.y) - 1);
        path.push_back({{sa, sb, static_cast<uint32_t>(e.x - start.x)}, e.run});
        e.run = static_cast<int>(path.size()) - 1;
      }
      at(k) = e;
    };
    for (int64_t p = 0; at(d).y != n + 1; ++p) {
      for (int64_t k = -p; k <= d - 1; ++k) snake(k);
      for (int64_t k = d + p; k >= d; --k) snake(k);
    }
    for (int r = at(d).run; r >= 0; r = path[r].prev) out.insert(out.begin(), path[r].run);
  }
  out.push_back({static_cast<uint32_t>(la), static_cast<uint32_t>(lb), 0});
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t c = 0; c + 1 < out.size();) {
      plx_run_t &cur = out[c];
      const plx_run_t &next = out[c + 1];
      const int64_t gap0 = int64_t(next.a) - cur.a - cur.len, gap1 = int64_t(next.b) - cur.b - cur.len;
      if (next.len == 0 || (gap0 == 0 && gap1 == 0) || (gap0 > 0 && gap1 > 0)) {
        ++c;
        continue;
      }
      const Seq &s = gap1 > 0 ? b : a;
      const uint32_t from = gap1 > 0 ? cur.b : cur.a;
      const uint32_t to = (gap1 > 0 ? next.b : next.a) - cur.len;
      if (!std::equal(s.begin() + from, s.begin() + from + cur.len, s.begin() + to)) {
        ++c;
        continue;
      }
      (gap1 > 0 ? cur.b : cur.a) = to;
      cur.len += next.len;
      out.erase(out.begin() + c + 1);
      merged = true;
    }
  }
  return out;
}

// The engine's runs of a and b against the step-by-step comparison's; alphabet bounds the values.
void ExpectStepByStepRuns(const Seq &a, const Seq &b, int alphabet, apr_pool_t *pool, const std::string &what) {
  std::vector<uint32_t> ca(a.begin(), a.end()), cb(b.begin(), b.end());
  plx_pool_array<plx_run_t> runs(pool);
  ASSERT_TRUE(plx_lcs(ca.data(), ca.size(), cb.data(), cb.size(), alphabet, &runs, pool)) << what;
  const std::vector<plx_run_t> want = ReferenceRuns(a, b);
  ASSERT_EQ(runs.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) {
    ASSERT_EQ(runs[i].a, want[i].a) << what << " run " << i;
    ASSERT_EQ(runs[i].b, want[i].b) << what << " run " << i;
    ASSERT_EQ(runs[i].len, want[i].len) << what << " run " << i;
  }
}

TEST_F(HunkListTest, RunsAreThoseOfTheStepByStepComparison) {
  std::mt19937 rng(5);
  for (int round = 0; round < 20000; ++round) {
    // Small alphabets make many longest subsequences to choose from; tokens that only one side
    // has (an edit's new values) are where shortcuts go wrong.
    const int alphabet = 2 + round % 9;
    Seq a = RandomSeq(rng, alphabet);
    Seq b = round % 3 ? RandomSeq(rng, alphabet) : Edit(rng, a, alphabet + 3);
    ExpectStepByStepRuns(a, b, alphabet + 3, pool_, "round " + std::to_string(round));
    if (HasFatalFailure()) return;
  }
}

// Long walks take more than two thousand rounds, from where each round runs on four threads,
// each sweep cut in two; the runs must still be the step-by-step comparison's, whichever
// sequence is longer.
TEST_F(HunkListTest, LongWalksKeepTheStepByStepRuns) {
  const struct {
    size_t first, second;
    int alphabet;
  } cases[] = {{8000, 8000, 4}, {5000, 8000, 12}, {8000, 5000, 12}, {5000, 5500, 40}};
  std::mt19937 rng(9);
  for (const auto &c : cases) {
    Seq a(c.first), b(c.second);
    for (int &v : a) v = static_cast<int>(rng() % c.alphabet);
    for (int &v : b) v = static_cast<int>(rng() % c.alphabet);
    ExpectStepByStepRuns(a, b, c.alphabet, pool_, std::to_string(c.first) + " against " + std::to_string(c.second));
  }
}

TEST_F(HunkListTest, LongDisjointAndSortedInputsStayLinear) {
  // Nothing in common and numbered lines: both would cost the product of the lengths with a
  // search tree or a plain O(NP) walk; the runs must still be right.
  Seq a(20000), b(20000);
  for (int i = 0; i < 20000; ++i) a[i] = i, b[i] = 20000 + i;
  EXPECT_EQ(Diff2(a, b), "1 0+20000 0+20000;");
  Seq c = a;
  c[100] = -1;
  c.erase(c.begin() + 5000);
  EXPECT_EQ(Diff2(a, c), "0 0+100 0+100;1 100+1 100+1;0 101+4899 101+4899;1 5000+1 5000+0;"
                         "0 5001+14999 5000+14999;");
}

}  // namespace
