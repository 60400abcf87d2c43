#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plx_engine_fixture.h"
#include "plx_file_line_source.h"
#include "plx_test_support.h"

namespace {

using plxtest::Describe;
using plxtest::EngineTest;
using plxtest::Lines;
using plxtest::Walk;
using plxtest::WriteFile;
using Strings = std::vector<std::string>;

TEST(FileLines, EachTerminatorRule) {
  struct Case {
    std::u16string text;
    uint32_t flags;
    std::vector<std::u16string> lines;
    std::vector<int> eols;
  } cases[] = {
      {u"", 0, {}, {}},
      {u"a\r\nb", 0, {u"a", u"b"}, {PLX_EOL_CRLF, PLX_EOL_NONE}},
      {u"a\r\nb\r\n", 0, {u"a", u"b"}, {PLX_EOL_CRLF, PLX_EOL_CRLF}},
      {u"a\nb\rc", 0, {u"a\nb\rc"}, {PLX_EOL_NONE}},
      {u"a\rb\nc", PLX_FLAG_ANY_LINE_END, {u"a", u"b", u"c"}, {PLX_EOL_CR, PLX_EOL_LF, PLX_EOL_NONE}},
      {u"a\r\n\r\nb", PLX_FLAG_ANY_LINE_END, {u"a", u"", u"b"}, {PLX_EOL_CRLF, PLX_EOL_CRLF, PLX_EOL_NONE}},
      {std::u16string(u"a\0b\u2028c\u2029", 6), PLX_FLAG_ANY_LINE_END, {u"a", u"b", u"c"},
       {PLX_EOL_NUL, PLX_EOL_LS, PLX_EOL_PS}},
      {u"\n\n", PLX_FLAG_ANY_LINE_END, {u"", u""}, {PLX_EOL_LF, PLX_EOL_LF}},
      // Terminators are looked for four units at a time: one at each place of a group, and
      // units next to them that are not terminators (tab, U+2027, U+202A, U+200A).
      {u"abc\ndefg\rhijkl\u2028mnopqr\u2029s", PLX_FLAG_ANY_LINE_END,
       {u"abc", u"defg", u"hijkl", u"mnopqr", u"s"}, {PLX_EOL_LF, PLX_EOL_CR, PLX_EOL_LS, PLX_EOL_PS, PLX_EOL_NONE}},
      {u"\t\u2027\u202A\u200A\t\u2027\u202A\u200Az\r\n", PLX_FLAG_ANY_LINE_END,
       {u"\t\u2027\u202A\u200A\t\u2027\u202A\u200Az"}, {PLX_EOL_CRLF}},
      {u"abcdefg\r", PLX_FLAG_ANY_LINE_END, {u"abcdefg"}, {PLX_EOL_CR}},
      {std::u16string(u"abcdefgh\0", 9), PLX_FLAG_ANY_LINE_END, {u"abcdefgh"}, {PLX_EOL_NUL}},
  };
  for (const Case &c : cases) {
    std::vector<std::u16string> lines;
    std::vector<int> eols;
    size_t cursor = 0;
    plx_token_t t;
    uint8_t eol;
    while (plx_file_line_next(c.text.data(), c.text.size(), &cursor, c.flags, &t, &eol)) {
      lines.emplace_back(t.text, t.len);
      eols.push_back(eol);
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(eols, c.eols);
  }
}

TEST_F(EngineTest, LoadedFilesBecomeLinesOfFragments) {
  PLX_PLX *p = Make2("", "a\r\nb", 0);
  apr_int64_t n = -1;
  ASSERT_EQ(Describe(plxcore_plx_get_line_count(p, 0, &n)), "ok");
  EXPECT_EQ(n, 0);
  ASSERT_EQ(Describe(plxcore_plx_get_line_count(p, 1, &n)), "ok");
  EXPECT_EQ(n, 2);
  // a, CR LF, b and a, CR LF, b, CR LF are the same two lines.
  EXPECT_EQ(Lines(Make2("a\r\nb", "a\r\nb\r\n", 0), 1), (Strings{"a", "b"}));
  EXPECT_EQ(Lines(Make2("a\nb", "", 0), 0), (Strings{"a\nb"}));
  EXPECT_EQ(Lines(Make2("a\rb\nc", "", PLX_FLAG_ANY_LINE_END), 0), (Strings{"a", "b", "c"}));
  // An empty line has a line start and a line end and no text fragment.
  std::vector<int> kinds;
  for (const auto &f : Walk(Make2("\r\nx", "", 0), 0)) kinds.push_back(f.kind);
  EXPECT_EQ(kinds, (std::vector<int>{PLX_FRAGMENT_CHANGE_BEGIN, PLX_FRAGMENT_LINE_START, PLX_FRAGMENT_LINE_END,
                                     PLX_FRAGMENT_LINE_START, PLX_FRAGMENT_TEXT, PLX_FRAGMENT_LINE_END,
                                     PLX_FRAGMENT_CHANGE_END, PLX_FRAGMENT_END}));
}

TEST_F(EngineTest, ByteOrderMarksChooseTheEncodingAndStayOutOfTheText) {
  PLX_PLX *p = Make2("\xEF\xBB\xBFx\r\n", std::string("\xFF\xFEy\0\r\0\n\0", 8), 0);
  EXPECT_EQ(Lines(p, 0), (Strings{"x"}));
  EXPECT_EQ(Lines(p, 1), (Strings{"y"}));
}

TEST_F(EngineTest, NamesThatAreNotAsciiOpen) {
  std::string a = WriteFile("\xE4\xB8\xAD\xE6\x96\x87.txt", "x");
  std::string b = WriteFile("caf\xC3\xA9.txt", "x");
  PLX_PLX *p = nullptr;
  ASSERT_EQ(Describe(plxcore_plx_create2(&p, a.c_str(), b.c_str(), 0, 0)), "ok");
  Keep(p);
}

TEST_F(EngineTest, WidestLineExpandsTabs) {
  PLX_PLX *p = Make2("ab\tc\r\n\t\t\r\nabcdefghij", "", 0);
  apr_int64_t w = 0;
  ASSERT_EQ(Describe(plxcore_plx_get_max_line_width(p, 0, 4, &w)), "ok");
  EXPECT_EQ(w, 10);
  ASSERT_EQ(Describe(plxcore_plx_get_max_line_width(p, 0, 8, &w)), "ok");
  EXPECT_EQ(w, 16);
  ASSERT_EQ(Describe(plxcore_plx_get_max_line_width(p, 1, 8, &w)), "ok");
  EXPECT_EQ(w, 0);
}

TEST_F(EngineTest, LoadFailuresNameTheirCause) {
  std::string empty = WriteFile("empty", "");
  std::string text = WriteFile("text", "x");
  PLX_PLX *p = reinterpret_cast<PLX_PLX *>(&p);
  plx_set_charset_list("no-such-encoding");
  // ORIGINAL and MODIFIED load (empty files need no decoding); LATEST cannot be decoded.
  EXPECT_EQ(Describe(plxcore_plx_create3(&p, empty.c_str(), empty.c_str(), text.c_str(), 0, 0)),
            "70015 Could not load character encoding module 'no-such-encoding'.");
  EXPECT_EQ(p, nullptr);
  plx_set_charset_list(nullptr);
  std::string missing = plxtest::TempDir() + "/missing";
  svn_error_t *err = plxcore_plx_create2(&p, text.c_str(), missing.c_str(), 0, 0);
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(err->apr_err, APR_ENOENT);
  EXPECT_NE(std::string(err->file), "");
  svn_error_clear(err);
  EXPECT_EQ(Describe(plxcore_plx_create2(&p, text.c_str(), "", 0, 0)), "20014 Invalid argument");
  EXPECT_EQ(p, nullptr);
}

}  // namespace
