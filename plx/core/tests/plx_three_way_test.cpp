#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "plx_engine_fixture.h"
#include "plx_test_support.h"

namespace {

using plxtest::Count;
using plxtest::Describe;
using plxtest::EngineTest;
using plxtest::Fragments;
using plxtest::LineWords;
using plxtest::Lines;
using plxtest::TextRuns;

using Strings = std::vector<std::string>;

std::array<int64_t, 4> Counters(PLX_PLX *p) { return {Count(p, 0), Count(p, 1), Count(p, 2), Count(p, 3)}; }

TEST_F(EngineTest, ThreeWayClassifiesEachStretch) {
  const struct {
    const char *what;
    const char *o, *m, *l;
    Strings original, modified, latest;
    std::array<int64_t, 4> counters;
  } cases[] = {
      {"adjacent lines changed by the two sides are no conflict", "a\r\nb\r\nc\r\n", "A\r\nb\r\nc\r\n",
       "a\r\nB\r\nc\r\n", {"24000020:a", "22000020:b", "1:c"}, {"28000020:A", "28000001:b", "1:c"},
       {"28000001:a", "28000020:B", "1:c"}, {0, 0, 2, 0}},
      {"the same change on both sides", "a\r\nb\r\nc\r\n", "a\r\nX\r\nc\r\n", "a\r\nX\r\nc\r\n",
       {"1:a", "26000020:b", "1:c"}, {"1:a", "28000020:X", "1:c"}, {"1:a", "28000020:X", "1:c"}, {0, 0, 1, 0}},
      {"different changes of one line conflict", "a\r\nb\r\nc\r\n", "a\r\nX\r\nc\r\n", "a\r\nY\r\nc\r\n",
       {"1:a", "26800020:b", "1:c"}, {"1:a", "28800020:X", "1:c"}, {"1:a", "28800020:Y", "1:c"}, {0, 0, 0, 1}},
      {"a change against a deletion conflicts", "a\r\nb\r\nc\r\n", "a\r\nX\r\nc\r\n", "a\r\nc\r\n",
       {"1:a", "26c00060:b", "1:c"}, {"1:a", "28800020:X", "1:c"}, {"1:a", "1:c"}, {0, 0, 0, 1}},
      {"both delete the same line", "a\r\nb\r\nc\r\n", "a\r\nc\r\n", "a\r\nc\r\n", {"1:a", "26000080:b", "1:c"},
       {"1:a", "1:c"}, {"1:a", "1:c"}, {0, 1, 0, 0}},
      {"a line added by MODIFIED", "a\r\nc\r\n", "a\r\nb\r\nc\r\n", "a\r\nc\r\n", {"1:a", "1:c"},
       {"1:a", "28000080:b", "1:c"}, {"1:a", "1:c"}, {1, 0, 0, 0}},
      {"three identical files", "a\r\nb\r\n", "a\r\nb\r\n", "a\r\nb\r\n", {"1:a", "1:b"}, {"1:a", "1:b"},
       {"1:a", "1:b"}, {0, 0, 0, 0}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    PLX_PLX *p = Make3(c.o, c.m, c.l, 0);
    EXPECT_EQ(LineWords(p, 0), c.original);
    EXPECT_EQ(LineWords(p, 1), c.modified);
    EXPECT_EQ(LineWords(p, 2), c.latest);
    EXPECT_EQ(Counters(p), c.counters);
  }
}

TEST_F(EngineTest, ThreeWayEmptyChangesCarryTheWordOfTheirShape) {
  // The deleted line leaves empty changes in MODIFIED and LATEST; the added one in ORIGINAL and
  // on the side that did not change.
  PLX_PLX *p = Make3("a\r\nb\r\n", "b\r\nc\r\n", "a\r\nb\r\n", 0);
  EXPECT_EQ(Fragments(p, 0), "B24000080 S24000080 T24000080:a L24000080 E24000080 B1 S1 T1:b L1 E1 "
                             "B24000040 E24000040");
  EXPECT_EQ(Fragments(p, 1), "B28000040 E28000040 B1 S1 T1:b L1 E1 "
                             "B28000080 S28000080 T28000080:c L28000080 E28000080");
  EXPECT_EQ(Fragments(p, 2), "B28000001 S28000001 T28000001:a L28000001 E28000001 B1 S1 T1:b L1 E1 "
                             "B28000001 E28000001");
}

TEST_F(EngineTest, ThreeWayIntralineMarksWithTheFoldTable) {
  const struct {
    const char *what;
    const char *o, *m, *l;
    int threshold;
    std::string original, modified, latest;
  } cases[] = {
      {"one side changed: the other side is split but keeps its word", "abcdef\r\n", "aXcdef\r\n", "abcdef\r\n", 0,
       "60000001:a|60000020:b|60000001:cdef", "60000001:a|60000020:X|60000001:cdef",
       "28000001:a|28000001:b|28000001:cdef"},
      {"changes of both sides fold into a conflict", "abcdef\r\n", "aXcdef\r\n", "abcdeY\r\n", 3,
       "60000001:a|60800020:bcdef", "60000001:a|60800020:Xcdef", "60000001:a|60800020:bcdeY"},
      {"the same without folding", "abcdef\r\n", "aXcdef\r\n", "abcdeY\r\n", 2,
       "60000001:a|60000020:b|60000001:cde|60000020:f", "60000001:a|60000020:X|60000001:cde|60000002:f",
       "60000001:a|60000002:b|60000001:cde|60000020:Y"},
      // Between changes of the two sides that touch stands a common stretch of no characters.
      {"touching changes of both sides fold into a conflict", "abcdef\r\n", "aXcdef\r\n", "abYdef\r\n", 1,
       "60000001:a|60800020:bc|60000001:def", "60000001:a|60800020:Xc|60000001:def",
       "60000001:a|60800020:bY|60000001:def"},
      {"the same without folding", "abcdef\r\n", "aXcdef\r\n", "abYdef\r\n", 0,
       "60000001:a|60000020:b|60000020:c|60000001:def", "60000001:a|60000020:X|60000002:c|60000001:def",
       "60000001:a|60000002:b|60000020:Y|60000001:def"},
      {"alike changes fold as alike", "abcdef\r\n", "aXcdeY\r\n", "aXcdeY\r\n", 3, "60000001:a|60000020:bcdef",
       "60000001:a|60000020:XcdeY", "60000001:a|60000020:XcdeY"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    PLX_PLX *p = Make3(c.o, c.m, c.l, PLX_FLAG_INTRALINE, c.threshold);
    EXPECT_EQ(TextRuns(p, 0, 1), c.original);
    EXPECT_EQ(TextRuns(p, 1, 1), c.modified);
    EXPECT_EQ(TextRuns(p, 2, 1), c.latest);
  }
}

struct Notices {
  int recompute = 0, edit = 0;
};
void OnRecompute(void *user, int) { ++static_cast<Notices *>(user)->recompute; }
void OnEdit(void *user, int ndx) {
  if (ndx == SVN_PLX_DOC_NDX_ORIGINAL) ++static_cast<Notices *>(user)->edit;
}

int Flag(svn_error_t *(*query)(PLX_PLX *, int *), PLX_PLX *p) {
  int flag = -1;
  EXPECT_EQ(Describe(query(p, &flag)), "ok");
  return flag;
}

TEST_F(EngineTest, AutomaticMergeAppliesEveryChangeButConflictsInOneStep) {
  using Record = std::array<int64_t, 10>;
  const struct {
    const char *what;
    const char *o, *m, *l;
    Strings merged;
    Record counts;
  } cases[] = {
      {"insertion from MODIFIED, replacement and deletion from LATEST", "a\r\nb\r\nc\r\nd\r\ne\r\n",
       "a\r\nN\r\nb\r\nc\r\nd\r\ne\r\n", "a\r\nb\r\nC\r\nd\r\n", {"a", "N", "b", "C", "d"},
       {1, 0, 0, 0, 1, 0, 0, 1, 0, 0}},
      {"replacement and deletion from MODIFIED", "a\r\nb\r\nc\r\n", "A\r\nb\r\n", "a\r\nb\r\nc\r\n", {"A", "b"},
       {0, 0, 0, 1, 0, 0, 1, 0, 0, 0}},
      {"alike changes", "a\r\nb\r\nc\r\nd\r\n", "A\r\nb\r\nd\r\ne\r\n", "A\r\nb\r\nd\r\ne\r\n",
       {"A", "b", "d", "e"},
       {0, 0, 1, 0, 0, 1, 0, 0, 1, 0}},
      {"a change next to an insertion of the other side", "a\r\nb\r\n", "A\r\nb\r\n", "a\r\nN\r\nb\r\n",
       {"A", "N", "b"}, {0, 1, 0, 0, 0, 0, 1, 0, 0, 0}},
      {"a deletion next to an insertion of the other side", "a\r\nb\r\nc\r\n", "a\r\nc\r\n", "a\r\nb\r\nN\r\nc\r\n",
       {"a", "N", "c"}, {0, 1, 0, 1, 0, 0, 0, 0, 0, 0}},
      {"a conflict stays, the rest is merged", "a\r\nb\r\nc\r\nd\r\n", "X\r\nb\r\nc\r\nD\r\n", "Y\r\nb\r\nc\r\nd\r\n",
       {"a", "b", "c", "D"}, {0, 0, 0, 0, 0, 0, 1, 0, 0, 1}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    PLX_PLX *p = Make3(c.o, c.m, c.l, PLX_FLAG_INTRALINE);
    const Strings original = Lines(p, 0);
    Notices seen;
    ASSERT_EQ(Describe(plxcore_plx_add_recompute_observer(p, OnRecompute, &seen)), "ok");
    ASSERT_EQ(Describe(plxcore_plx_add_edit_observer(p, OnEdit, &seen)), "ok");
    ASSERT_EQ(Flag(plxcore_plx_can_auto_merge, p), 1);
    plx_auto_merge_result_t r;
    ASSERT_EQ(Describe(plxcore_plx_auto_merge(p, &r)), "ok");
    Record got;
    std::copy(std::begin(r.counts), std::end(r.counts), got.begin());
    EXPECT_EQ(got, c.counts);
    EXPECT_EQ(Lines(p, 0), c.merged);
    EXPECT_EQ(seen.recompute, 3);
    EXPECT_EQ(seen.edit, 1);
    EXPECT_EQ(Flag(plxcore_plx_can_auto_merge, p), 0);
    // One undo takes the whole merge back.
    ASSERT_EQ(Describe(plxcore_plx_undo(p)), "ok");
    EXPECT_EQ(Lines(p, 0), original);
    EXPECT_EQ(Flag(plxcore_plx_can_undo, p), 0);
    EXPECT_EQ(Flag(plxcore_plx_can_auto_merge, p), 1);
    ASSERT_EQ(Describe(plxcore_plx_redo(p)), "ok");
    EXPECT_EQ(Lines(p, 0), c.merged);
    EXPECT_EQ(Flag(plxcore_plx_can_auto_merge, p), 0);
  }
}

TEST_F(EngineTest, AutomaticMergeWithNothingToDoStillRecomputes) {
  PLX_PLX *p = Make3("a\r\n", "a\r\n", "a\r\n", 0);
  Notices seen;
  ASSERT_EQ(Describe(plxcore_plx_add_recompute_observer(p, OnRecompute, &seen)), "ok");
  plx_auto_merge_result_t r;
  ASSERT_EQ(Describe(plxcore_plx_auto_merge(p, &r)), "ok");
  EXPECT_EQ(seen.recompute, 3);
  EXPECT_EQ(Flag(plxcore_plx_can_undo, p), 0);
  EXPECT_EQ(Flag(plxcore_plx_can_auto_merge, p), 1);
  ASSERT_EQ(Describe(plxcore_plx_auto_merge(p, nullptr)), "ok");
  EXPECT_EQ(Describe(plxcore_plx_auto_merge(Make2("a", "b", 0), &r)), "20014 Invalid argument");
  EXPECT_EQ(Flag(plxcore_plx_can_auto_merge, Make2("a", "b", 0)), 0);
}

}  // namespace

namespace {

using plxtest::Describe;
using plxtest::EngineTest;
using plxtest::WriteFile;

// A merge is saved as text, which would corrupt a binary file: such inputs are refused at once,
// whichever of the three it is, and nothing is left allocated.
TEST_F(EngineTest, MergeOfBinaryInputsIsRefused) {
  const std::string text = WriteFile("text", "a\nb\n");
  const std::string binary = WriteFile("binary", std::string("\x7F" "ELF\x02\0\0\0\n\x01\0", 11));
  const std::string cases[][3] = {{binary, text, text}, {text, text, binary}};
  for (const auto &paths : cases) {
    PLX_PLX *p = reinterpret_cast<PLX_PLX *>(1);
    const std::string err = Describe(plxcore_plx_create3(&p, paths[0].c_str(), paths[1].c_str(), paths[2].c_str(),
                                                         PLX_FLAG_ANY_LINE_END, 0));
    EXPECT_EQ(err, std::to_string(PLX_ERR_INVALID) + " Cannot merge binary file '" + binary + "'.");
    EXPECT_EQ(p, nullptr);
  }
  // A comparison of two binary files is no merge and stays allowed.
  PLX_PLX *q = nullptr;
  EXPECT_EQ(Describe(plxcore_plx_create2(&q, binary.c_str(), text.c_str(), PLX_FLAG_ANY_LINE_END, 0)), "ok");
  Keep(q);
}

}  // namespace
