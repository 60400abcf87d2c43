#include "plx_token.h"

#include <gtest/gtest.h>

#include <string>

namespace {

plx_token_t Tok(const std::u16string &s) { return plx_token_t{s.size(), s.data()}; }

struct CompareCase {
  std::u16string a, b;
  bool ignore_case;
  int exact;  // sign of plx_token_compare
  int ws;     // sign of plx_token_compare_ws
};

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(TokenCompare, ExactAndWhiteSpaceInsensitiveAgreeWithTheirHashes) {
  const CompareCase cases[] = {
      {u"abc", u"abc", false, 0, 0},
      {u"abc", u"abd", false, -1, -1},
      // The shorter token sorts first whatever the characters say.
      {u"b", u"ab", false, -1, 1},
      {u"ab", u"b", false, 1, -1},
      {u"x  y ", u"x y", false, 1, 0},
      {u"x\t\ty", u"x y", false, 1, 0},
      {u" x", u"x", false, 1, -1},
      {u"x", u" x", false, -1, 1},
      {u"   ", u"", false, 1, 0},
      {u"", u"  ", false, -1, 0},
      {u"", u"a", false, -1, -1},
      {u"xy", u"x y", false, -1, 1},
      {u"ABC", u"abc", false, -1, -1},
      {u"ABC", u"abc", true, 0, 0},
      {u"A  B", u"a b", true, 1, 0},
      {u"\u00C9t\u00E9", u"\u00E9T\u00C9", true, 0, 0},  // case folding beyond ASCII
      {u"\u3000x", u" x", false, 1, 0},                  // ideographic space is white space
      {u"\uFFFF", u"\u0001", false, 1, 1},               // units compare unsigned
  };
  for (const CompareCase &c : cases) {
    SCOPED_TRACE(std::string(c.a.begin(), c.a.end()) + " | " + std::string(c.b.begin(), c.b.end()));
    plx::CharCompare cmp = plx::SelectCharCompare(c.ignore_case);
    plx_token_t a = Tok(c.a), b = Tok(c.b);
    EXPECT_EQ(Sign(plx_token_compare(cmp, &a, &b)), c.exact);
    EXPECT_EQ(Sign(plx_token_compare_ws(cmp, &a, &b)), c.ws);
    // Tokens that compare equal must land in one class, so their hashes must agree.
    if (c.exact == 0) {
      EXPECT_EQ(plx_token_hash(c.ignore_case, &a), plx_token_hash(c.ignore_case, &b));
    }
    if (c.ws == 0) {
      EXPECT_EQ(plx_token_hash_ws(c.ignore_case, &a), plx_token_hash_ws(c.ignore_case, &b));
    }
  }
}

// The exact hash reads a token in blocks whose places depend on its length (overlapping at the
// end, two or three reads for short tokens): at every length both forms of one text must hash
// alike, and no unit may be left out.
TEST(TokenCompare, ExactHashReadsEveryUnitInEitherForm) {
  for (size_t len = 0; len <= 40; ++len) {
    std::string bytes;
    for (size_t i = 0; i < len; ++i) bytes += static_cast<char>(0x21 + (i * 37) % 0xDE);
    const auto *narrow = reinterpret_cast<const uint8_t *>(bytes.data());
    const std::u16string units(narrow, narrow + len);
    for (bool ignore_case : {false, true}) {
      SCOPED_TRACE(testing::Message() << "length " << len << (ignore_case ? ", ignoring case" : ""));
      const plx_token_t wide = Tok(units), one_byte{len, nullptr, narrow};
      const uint64_t h = plx_token_hash(ignore_case, &wide);
      EXPECT_EQ(plx_token_hash(ignore_case, &one_byte), h);
      for (size_t i = 0; i < len; ++i) {
        std::u16string changed = units;
        changed[i] = u'\u0100';
        const plx_token_t other = Tok(changed);
        EXPECT_NE(plx_token_hash(ignore_case, &other), h) << "unit " << i;
      }
    }
  }
}

TEST(TokenCompare, HashesSeparateNumberedLines) {
  std::u16string a = u"line 10", b = u"line 01";
  plx_token_t ta = Tok(a), tb = Tok(b);
  EXPECT_NE(plx_token_hash(false, &ta), plx_token_hash(false, &tb));
  EXPECT_NE(plx_token_hash_ws(false, &ta), plx_token_hash_ws(false, &tb));
}

}  // namespace
