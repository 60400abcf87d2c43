#include <gtest/gtest.h>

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
using plxtest::TextRuns;

using Strings = std::vector<std::string>;

TEST_F(EngineTest, TwoWayMarksEveryHunkOnBothDocuments) {
  PLX_PLX *p = Make2("k\r\nabc\r\nm\r\ndel\r\nz\r\n", "k\r\naXc\r\nm\r\nz\r\nins\r\n", PLX_FLAG_INTRALINE);
  // A changed line compared character by character; a line only in one document faces an empty
  // change in the other, at the place where it would be.
  EXPECT_EQ(Fragments(p, 0),
            "B1 S1 T1:k L1 E1 "
            "B20000020 S60000001 T60000001:a T60000020:b T60000001:c L60000001 E20000020 "
            "B1 S1 T1:m L1 E1 "
            "B20000080 S20000080 T20000080:del L20000080 E20000080 "
            "B1 S1 T1:z L1 E1 "
            "B20000040 E20000040");
  EXPECT_EQ(Fragments(p, 1),
            "B1 S1 T1:k L1 E1 "
            "B20000020 S60000001 T60000001:a T60000020:X T60000001:c L60000001 E20000020 "
            "B1 S1 T1:m L1 E1 "
            "B20000040 E20000040 "
            "B1 S1 T1:z L1 E1 "
            "B20000080 S20000080 T20000080:ins L20000080 E20000080");
  EXPECT_EQ(Count(p, 0), 1);  // lines only in document 1
  EXPECT_EQ(Count(p, 1), 1);  // lines only in document 0
  EXPECT_EQ(Count(p, 2), 1);
  EXPECT_EQ(Count(p, 3), 0);
  // Common lines share their numbers between the documents.
  apr_int64_t mark = 0, line = 0;
  int found = 0;
  ASSERT_EQ(Describe(plxcore_plx_get_marks_at_line(p, 0, 3, &mark, nullptr, nullptr, &found)), "ok");
  ASSERT_EQ(Describe(plxcore_plx_get_mark_line(p, 1, mark, &line, &found)), "ok");
  EXPECT_EQ(found, 1);
  EXPECT_EQ(line, 3);
}

TEST_F(EngineTest, TwoWayWithoutIntralineNeitherSplitsNorMarksCharacters) {
  PLX_PLX *p = Make2("abc\r\n", "aXc\r\n", 0);
  EXPECT_EQ(Fragments(p, 0), "B20000020 S20000020 T20000020:abc L20000020 E20000020");
  // Identical documents: one common hunk and nothing counted.
  PLX_PLX *same = Make2("a\r\nb\r\n", "a\r\nb\r\n", PLX_FLAG_INTRALINE);
  EXPECT_EQ(Fragments(same, 1), "B1 S1 T1:a L1 S1 T1:b L1 E1");
  for (int which = 0; which < 4; ++which) EXPECT_EQ(Count(same, which), 0);
}

// Line boundaries take part in the character comparison; text holding U+0001 U+0002 (which
// some files do) must not pass for a line end followed by a line start.
TEST_F(EngineTest, ControlCharactersInTextAreNoLineBoundary) {
  PLX_PLX *p = Make2("ab\r\ncd\r\n", "ab\x01\x02" "cd\r\n", PLX_FLAG_INTRALINE);
  EXPECT_EQ(Fragments(p, 1), "B20000020 S60000001 T60000001:ab T60000020:\x01\x02 T60000001:cd L60000001 E20000020");
}

TEST_F(EngineTest, ShortEqualRunsBetweenChangesFoldAtTheThreshold) {
  const struct {
    const char *a, *b;
    int threshold;
    Strings runs0;  // text runs of each line of document 0
  } cases[] = {
      // c, d and e lie between two changes: three characters fold at 3, not at 2.
      {"abcdef\r\n", "aXcdeY\r\n", 3, {"60000001:a|60000020:bcdef"}},
      {"abcdef\r\n", "aXcdeY\r\n", 2, {"60000001:a|60000020:b|60000001:cde|60000020:f"}},
      {"abcdef\r\n", "aXcdeY\r\n", 0, {"60000001:a|60000020:b|60000001:cde|60000020:f"}},
      // An equal run that holds a line end and a line start never folds.
      {"ab\r\ncd\r\n", "Xb\r\ncY\r\n", 5, {"60000020:a|60000001:b", "60000001:c|60000020:d"}},
      // The equal start of a line stays, however short.
      {"abc\r\n", "aXY\r\n", 3, {"60000001:a|60000020:bc"}},
      // A change with nothing on this side splits the text where the other side has characters.
      {"ac\r\n", "abc\r\n", 0, {"60000001:a|60000001:c"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.b) + " threshold " + std::to_string(c.threshold));
    PLX_PLX *p = Make2(c.a, c.b, PLX_FLAG_INTRALINE, c.threshold);
    for (size_t i = 0; i < c.runs0.size(); ++i) EXPECT_EQ(TextRuns(p, 0, int64_t(i) + 1), c.runs0[i]);
  }
}

TEST_F(EngineTest, CaseAndWhiteSpaceFlagsDecideWhichLinesDiffer) {
  const struct {
    uint32_t flags;
    int64_t changed;
  } cases[] = {
      {0, 1},
      {PLX_FLAG_IGNORE_WHITESPACE, 1},
      {PLX_FLAG_IGNORE_CASE, 1},
      {PLX_FLAG_IGNORE_WHITESPACE | PLX_FLAG_IGNORE_CASE, 0},
  };
  PLX_PLX *p = Make2("x\r\nHello World\r\n", "x\r\nhello  world \r\n", 0);
  for (const auto &c : cases) {
    ASSERT_EQ(Describe(plxcore_plx_set_flags(p, c.flags)), "ok");
    EXPECT_EQ(Count(p, 2), c.changed) << "flags " << c.flags;
    EXPECT_EQ(LineWords(p, 1)[1], std::string(c.changed ? "20000020" : "1").append(":hello  world ")) << c.flags;
  }
  // The character comparison of a changed line follows the case flag; white space always counts.
  PLX_PLX *q = Make2("abcd\r\n", "ABxd\r\n", PLX_FLAG_INTRALINE | PLX_FLAG_IGNORE_CASE);
  EXPECT_EQ(TextRuns(q, 0, 1), "60000001:ab|60000020:c|60000001:d");
  ASSERT_EQ(Describe(plxcore_plx_set_flags(q, PLX_FLAG_INTRALINE)), "ok");
  EXPECT_EQ(TextRuns(q, 0, 1), "60000020:abc|60000001:d");
  PLX_PLX *w = Make2("a b\r\n", "a  b c\r\n", PLX_FLAG_INTRALINE | PLX_FLAG_IGNORE_WHITESPACE);
  EXPECT_EQ(TextRuns(w, 1, 1), "60000001:a |60000080: |60000001:b|60000080: c");
}

}  // namespace

namespace {

using plxtest::Count;
using plxtest::EngineTest;

// A NUL ends a line as LF does, yet files that differ only there are different files: a
// comparison must never call them equal. Lines are compared with their NUL.
TEST_F(EngineTest, NulEndedLinesAreNotEqualToOtherLineEnds) {
  const struct {
    std::string a, b;
    int64_t changed_hunks;  // counter 2: lines on both sides
  } cases[] = {
      {std::string("a\0b\n", 4), "a\nb\n", 1},
      {std::string("a\0b\0", 4), std::string("a\0b\0", 4), 0},
      {std::string("x\nab\0cd\n", 8), std::string("x\nab\ncd\0", 8), 1},
      // An executable's bytes, one NUL turned into LF halfway.
      {std::string("\x7F" "ELF\x02\0\0\0\x10\0\x20\0", 12), std::string("\x7F" "ELF\x02\0\0\0\x10\n\x20\0", 12), 1},
  };
  for (const auto &c : cases) {
    PLX_PLX *p = Make2(c.a, c.b, PLX_FLAG_ANY_LINE_END);
    EXPECT_EQ(Count(p, PLX_COUNT_CHANGED), c.changed_hunks) << ::testing::PrintToString(c.a);
    EXPECT_EQ(Count(p, PLX_COUNT_INSERTED) + Count(p, PLX_COUNT_DELETED), 0);
  }
}

}  // namespace

namespace {

using plxtest::Count;
using plxtest::Describe;
using plxtest::EngineTest;
using plxtest::ReadFile;
using plxtest::TempDir;

// A line whose characters are all below U+0100 is kept one byte a character, any other in UTF-16
// units; lines compare by their characters whichever form each is in, under every flag.
TEST_F(EngineTest, LinesCompareByTheirCharactersWhicheverFormTheyAreKeptIn) {
  const std::string kept = "plain\r\ncaf\xC3\xA9 \xC2\xA9\r\nx \xE2\x80\x94 y\r\n\xE4\xB8\xAD\xE6\x96\x87\r\n";
  const struct {
    const char *what;
    std::string a, b;
    uint32_t flags;
    int64_t changed;
  } cases[] = {
      {"the same lines in both forms", kept, kept, PLX_FLAG_INTRALINE, 0},
      {"a one-byte line against a two-byte one", "a-b\r\n", "a\xE2\x80\x93" "b\r\n", PLX_FLAG_INTRALINE, 1},
      {"case folded across the forms", "\xC3\xBF\r\n", "\xC5\xB8\r\n", PLX_FLAG_IGNORE_CASE, 0},
      {"case counts without the flag", "\xC3\xBF\r\n", "\xC5\xB8\r\n", 0, 1},
      {"white space across the forms", "a \xC3\xA9\r\n", "a\xE2\x80\x83\xC3\xA9\r\n", PLX_FLAG_IGNORE_WHITESPACE, 0},
      {"a two-byte line changed among one-byte ones", kept, "plain\r\ncaf\xC3\xA9 \xC2\xA9\r\nx \xE2\x80\x93 y\r\n\xE4\xB8\xAD\xE6\x96\x87\r\n", PLX_FLAG_INTRALINE, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    PLX_PLX *p = Make2(c.a, c.b, c.flags);
    EXPECT_EQ(Count(p, PLX_COUNT_CHANGED), c.changed);
    EXPECT_EQ(Count(p, PLX_COUNT_INSERTED) + Count(p, PLX_COUNT_DELETED), 0);
    // Compared again over the marks of the first comparison, as when an option changes.
    ASSERT_EQ(Describe(plxcore_plx_set_flags(p, c.flags)), "ok");
    EXPECT_EQ(Count(p, PLX_COUNT_CHANGED), c.changed);
  }
}

// A change copied between documents keeps its characters in their form; the saved bytes are the
// source's.
TEST_F(EngineTest, ACopiedChangeOfEitherFormSavesAsItsSource) {
  const std::string a = "k\r\nx \xE2\x80\x94 y\r\ncaf\xC3\xA9\r\n";
  PLX_PLX *p = Make2(a, "k\r\nother\r\nline\r\n", PLX_FLAG_INTRALINE);
  ASSERT_EQ(Describe(plxcore_plx_replace_change(p, 0, 1, plxtest::ChangeAt(p, 0, 2))), "ok");
  EXPECT_EQ(Count(p, PLX_COUNT_CHANGED), 0);
  std::string out = TempDir();
  out += "/copied-forms";
  ASSERT_EQ(Describe(plxcore_plx_save(p, 1, out.c_str())), "ok");
  EXPECT_EQ(ReadFile(out), a);
}

}  // namespace
