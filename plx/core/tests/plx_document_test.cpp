#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "plx_engine_fixture.h"
#include "plx_byte_decoders.h"
#include "plx_byte_encoders.h"
#include "plx_charset.h"
#include "plx_document.h"
#include "plx_file_line_source.h"
#include "plx_test_support.h"

namespace {

std::string Utf8(const std::u16string &text) {
  std::string out(text.size() * PLX_MAX_ENCODED_BYTES_PER_UNIT + 1, '\0');
  size_t n = 0;
  EXPECT_TRUE(plx_encode_utf8(text.data(), text.size(), out.data(), &n));
  out.resize(n);
  return out;
}

std::u16string FromUtf8(const std::string &bytes) {
  std::u16string out(bytes.size(), u'\0');
  size_t n = 0;
  EXPECT_EQ(plx_decode_utf8(bytes.data(), bytes.size(), out.data(), out.size(), &n), APR_SUCCESS);
  out.resize(n);
  return out;
}

using plxtest::Count;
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
      // Terminators are looked for eight units at a time: one at each place of a group, and
      // units next to them that are not terminators (tab, U+2027, U+202A, U+200A).
      {u"abc\ndefg\rhijkl\u2028mnopqr\u2029s", PLX_FLAG_ANY_LINE_END,
       {u"abc", u"defg", u"hijkl", u"mnopqr", u"s"}, {PLX_EOL_LF, PLX_EOL_CR, PLX_EOL_LS, PLX_EOL_PS, PLX_EOL_NONE}},
      {u"\t\u2027\u202A\u200A\t\u2027\u202A\u200Az\r\n", PLX_FLAG_ANY_LINE_END,
       {u"\t\u2027\u202A\u200A\t\u2027\u202A\u200Az"}, {PLX_EOL_CRLF}},
      {u"abcdefg\r", PLX_FLAG_ANY_LINE_END, {u"abcdefg"}, {PLX_EOL_CR}},
      {std::u16string(u"abcdefgh\0", 9), PLX_FLAG_ANY_LINE_END, {u"abcdefgh"}, {PLX_EOL_NUL}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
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
    // The same text as UTF-8 bytes splits at the same places.
    const std::string bytes = Utf8(c.text);
    lines.clear();
    eols.clear();
    cursor = 0;
    size_t start = 0, len = 0;
    while (plx_file_byte_line_next(bytes.data(), bytes.size(), &cursor, c.flags, true, &start, &len, &eol)) {
      lines.push_back(FromUtf8(bytes.substr(start, len)));
      eols.push_back(eol);
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(eols, c.eols);
  }
}

// In UTF-8 the bytes of U+2028 and U+2029 end a line, but not the bytes of other characters
// that start alike, nor the same bytes as Latin-1 characters.
TEST(FileLines, SeparatorBytes) {
  struct Case {
    std::string bytes;
    bool utf8;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\xE2\x80\xA8" "b\xE2\x80\xA9", true, {"a", "b"}},
      {"\xE2\x82\xAC\xE2\x80\xA7\xE2\x80\xAAx\xE2\x80", true, {"\xE2\x82\xAC\xE2\x80\xA7\xE2\x80\xAAx\xE2\x80"}},
      {"0123456789abcde\xE2\x80\xA8z", true, {"0123456789abcde", "z"}},
      {"a\xE2\x80\xA8" "b\r\nc", false, {"a\xE2\x80\xA8" "b", "c"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    std::vector<std::string> lines;
    size_t cursor = 0, start = 0, len = 0;
    uint8_t eol;
    while (plx_file_byte_line_next(c.bytes.data(), c.bytes.size(), &cursor, PLX_FLAG_ANY_LINE_END, c.utf8, &start,
                                   &len, &eol)) {
      lines.push_back(c.bytes.substr(start, len));
    }
    EXPECT_EQ(lines, c.lines);
  }
}

// A file in UTF-8 or Latin-1 is decoded line by line from its bytes, one in UTF-16 through the
// converter and its room: both must give every line the same characters, end and form.
TEST_F(EngineTest, LinesFromBytesEqualLinesFromTheConverter) {
  struct Line {
    std::u16string text;
    int eol;
    bool wide;
    bool operator==(const Line &) const = default;
  };
  apr_pool_t *pool = nullptr;
  ASSERT_EQ(apr_pool_create(&pool, nullptr), APR_SUCCESS);
  auto read = [&](const std::string &bytes, uint32_t flags) {
    const std::string path = WriteFile("lines" + std::to_string(files_++), bytes);
    plx_text_buffer text(pool);
    plx_file_lines lines(path.c_str(), &text, pool);
    EXPECT_EQ(Describe(lines.Open()), "ok");
    std::vector<Line> out;
    uint32_t place = 0;
    size_t n = 0;
    uint8_t eol = 0;
    std::u16string scratch;
    while (lines.Next(flags, &place, &n, &eol)) {
      out.push_back({std::u16string(text.Units(place, n, &scratch), n), eol, plx_text_buffer::IsWide(place)});
    }
    lines.Finish();
    return out;
  };
  auto utf16le = [](const std::u16string &text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t u : text) bytes += std::string{static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    return bytes;
  };
  const std::u16string nul(1, u'\0');
  const std::vector<std::u16string> latin1_pieces = {u"abc",   u"a longer run of plain text", u"\u00E9", u"\u00FF",
                                                     u"\r\n", u"\n", u"\r", nul, u"\t"};
  std::vector<std::u16string> pieces = latin1_pieces;
  pieces.insert(pieces.end(), {u"\u20AC", u"\u4E2D", u"\U0001F600", u"\u2028", u"\u2029"});
  std::mt19937 rng(3);
  for (int i = 0; i < 400; ++i) {
    const bool latin1 = i % 2 == 1;
    const std::vector<std::u16string> &from = latin1 ? latin1_pieces : pieces;
    std::u16string text;
    for (int k = static_cast<int>(rng() % 30); k > 0; --k) text += from[rng() % from.size()];
    SCOPED_TRACE(::testing::PrintToString(Utf8(text)));
    plx_set_charset_list(latin1 ? "latin1" : nullptr);
    const std::string bytes = latin1 ? std::string(text.begin(), text.end()) : "\xEF\xBB\xBF" + Utf8(text);
    for (uint32_t flags : {0u, uint32_t{PLX_FLAG_ANY_LINE_END}}) {
      const std::vector<Line> want = read(utf16le(text), flags), got = read(bytes, flags);
      EXPECT_TRUE(got == want) << "flags " << flags << ": " << got.size() << " lines against " << want.size();
      for (const Line &line : want) {
        const bool beyond = std::any_of(line.text.begin(), line.text.end(), [](char16_t u) { return u > 0xFF; });
        EXPECT_EQ(line.wide, beyond);
      }
    }
  }
  apr_pool_destroy(pool);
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

// Bytes of a file and an encoding list to the encoding that took them, the lines, or the error.
TEST_F(EngineTest, FilesDecodeByTheirMarkOrThroughTheList) {
  struct Case {
    const char *what;
    const char *list;  // null: the default list
    std::string bytes;
    std::string result;  // "encoding: line|line" or "code message"
  } cases[] = {
      {"UTF-8", nullptr, "caf\xC3\xA9\r\nb", "utf-8: caf\u00E9|b"},
      // Not UTF-8; the default list's UCS-2 is little-endian.
      {"UCS-2 without a mark", nullptr, std::string("\xE9\0\r\0\n\0x\0", 8), "iso-10646-ucs-2: \u00E9|x"},
      // Cut off inside a UTF-8 sequence (70013) and of odd length for UCS-2 (70013): Latin-1.
      {"left-over bytes", nullptr, "ab\xC3", "latin1: ab\u00C3"},
      {"listed encoding", "shift_jis", "\x82\xA0\r\n", "shift_jis: \u3042"},
      {"missing converter", "no-such-encoding", "x", "70015 Could not load character encoding module 'no-such-encoding'."},
      // A mark names the encoding whatever the list holds, and is not part of the text.
      {"UTF-8 mark", "shift_jis", "\xEF\xBB\xBF\xE3\x81\x82\r\n", "utf-8: \u3042"},
      {"UTF-16LE mark", nullptr, std::string("\xFF\xFEy\0\r\0\n\0", 8), "utf-16le: y"},
      // Through this list alone the file would come out as Latin-1 with NULs between the letters.
      {"UTF-16LE mark, no UCS-2 listed", "gbk", std::string("\xFF\xFEy\0\r\0\n\0", 8), "utf-16le: y"},
      {"UTF-16BE mark", nullptr, std::string("\xFE\xFF\0y\0\r\0\n\0z", 10), "utf-16be: y|z"},
      // Text that is not valid after its mark is decoded through the list, mark and all.
      {"UTF-8 mark on Latin-1", nullptr, "\xEF\xBB\xBF\xE9!", "latin1: \u00EF\u00BB\u00BF\u00E9!"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    plx_set_charset_list(c.list);
    const std::string path = WriteFile("decode" + std::to_string(files_++), c.bytes);
    apr_pool_t *pool = nullptr;
    ASSERT_EQ(apr_pool_create(&pool, nullptr), APR_SUCCESS);
    std::string got;
    {
      plx_document doc(pool, 0);
      svn_error_t *err = doc.Load(path.c_str(), 0, pool);
      if (err) {
        got = Describe(err);
      } else {
        // The lines as a walk reports them, joined by '|'.
        std::u16string lines;
        doc.Walk(doc.first(), [](void *user, int kind, apr_uint32_t, apr_int64_t, apr_int64_t length,
                                 const plx_char_t *text) {
          std::u16string &out = *static_cast<std::u16string *>(user);
          if (kind == PLX_FRAG_TEXT) out.append(reinterpret_cast<const char16_t *>(text), size_t(length));
          if (kind == PLX_FRAG_LINE_END) out += u'|';
          return 1;
        }, &lines);
        if (!lines.empty()) lines.pop_back();
        got = std::string(doc.encoding()) + ": " + Utf8(lines);
      }
    }
    apr_pool_destroy(pool);
    EXPECT_EQ(got, c.result);
  }
}

// Read through the list alone, a big-endian file is no little-endian UCS-2 (its NULs are at the
// wrong offsets), so it is not turned into unrelated characters; its mark reads it right, and
// saving writes it back.
TEST_F(EngineTest, MarkOfTheOtherByteOrderIsNotReadAsGarbage) {
  const std::string bytes("\xFE\xFF\0a\0\r\0\n\0b\0\r\0\n", 14);
  apr_pool_t *pool = nullptr;
  ASSERT_EQ(apr_pool_create(&pool, nullptr), APR_SUCCESS);
  char16_t buf[16];
  size_t chars = 0;
  const char *name = nullptr;
  ASSERT_EQ(plx_decode_charset_list(bytes.data(), bytes.size(), buf, 16, &chars, &name, pool), APR_SUCCESS);
  EXPECT_STREQ(name, "latin1");
  EXPECT_EQ(chars, bytes.size());
  apr_pool_destroy(pool);
  PLX_PLX *p = Make2(bytes, "a\r\nb\r\n", 0);
  EXPECT_EQ(Lines(p, 0), (Strings{"a", "b"}));
  EXPECT_EQ(Count(p, 2), 0);
  const std::string out = plxtest::TempDir() + "/marked";
  ASSERT_EQ(Describe(plxcore_plx_save(p, 0, out.c_str())), "ok");
  EXPECT_EQ(plxtest::ReadFile(out), bytes);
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
  // A line kept in UTF-16 (its CJK characters) counts the same way.
  PLX_PLX *wide = Make2("ab\r\n\xE4\xB8\xAD\t\xE6\x96\x87x\r\n", "", 0);
  ASSERT_EQ(Describe(plxcore_plx_get_max_line_width(wide, 0, 8, &w)), "ok");
  EXPECT_EQ(w, 10);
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
  // The documents load side by side; of several failures the first document's is told.
  const std::string other_missing = plxtest::TempDir() + "/other-missing";
  for (int round = 0; round < 20; ++round) {
    err = plxcore_plx_create3(&p, text.c_str(), missing.c_str(), other_missing.c_str(), 0, 0);
    ASSERT_NE(err, nullptr);
    EXPECT_NE(std::string(err->message).find("/missing'"), std::string::npos) << err->message;
    svn_error_clear(err);
  }
}

}  // namespace
