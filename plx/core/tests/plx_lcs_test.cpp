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
      // Changes of the two sides that touch without overlapping are no conflict.
      {{A, B, C}, {X, B, C}, {A, Y, C}, "1 0+1 0+1 0+1;2 1+1 1+1 1+1;0 2+1 2+1 2+1;"},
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
          ASSERT_TRUE(sm != sl);
          // The resolved list tiles both changed sides; its alike parts agree.
          int64_t rm = pm, rl = pl;
          for (const plx_hunk_t *r = h->resolved; r; r = r->next) {
            ASSERT_EQ(r->modified_start, rm);
            ASSERT_EQ(r->latest_start, rl);
            if (r->type == PLX_HUNK_BOTH) {
              ASSERT_EQ(Slice(m, rm, r->modified_length), Slice(l, rl, r->latest_length));
            }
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
