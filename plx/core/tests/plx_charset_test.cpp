#include "plx_charset.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <random>
#include <string>

#include "plx_byte_decoders.h"
#include "plx_byte_encoders.h"
#include "plx_test_support.h"

namespace {

using plxtest::PoolTest;

class CharsetTest : public PoolTest {
 protected:
  void TearDown() override {
    plx_charset_list_set(nullptr);
    PoolTest::TearDown();
  }
};

struct DecodeCase {
  const char *list;  // null: the default list
  std::string bytes;
  apr_status_t status;
  std::string name;
  std::u16string text;
};

TEST_F(CharsetTest, ListDecodesWithTheFirstEncodingThatTakesTheBytes) {
  const DecodeCase cases[] = {
      {nullptr, "caf\xC3\xA9", APR_SUCCESS, "utf-8", u"caf\u00E9"},
      // Beyond the Basic Multilingual Plane: a surrogate pair, still UTF-8.
      {nullptr, "\xF0\x9F\x98\x80", APR_SUCCESS, "utf-8", u"\U0001F600"},
      // Not UTF-8, even length and NULs in the high bytes: little-endian UCS-2.
      {nullptr, std::string("\xE9\0\xE8\0", 4), APR_SUCCESS, "iso-10646-ucs-2", u"\u00E9\u00E8"},
      // Odd length: neither UTF-8 nor UCS-2, so Latin-1 takes it.
      {nullptr, "caf\xE9!", APR_SUCCESS, "latin1", u"caf\u00E9!"},
      {"utf-8", "\xFF\xFE\xFD", APR_SUCCESS, "latin1", u"\u00FF\u00FE\u00FD"},
      {"ucs2-internal", std::string("x\0y\0", 4), APR_SUCCESS, "ucs2-internal", u"xy"},
      {"shift_jis", "\x82\xA0", APR_SUCCESS, "shift_jis", u"\u3042"},
      {"no-such-encoding, utf-8", "abc", APR_NOTFOUND, "no-such-encoding", u""},
  };
  for (const DecodeCase &c : cases) {
    SCOPED_TRACE(c.list ? c.list : "(default)");
    plx_charset_list_set(c.list);
    char16_t buf[64];
    size_t chars = 0;
    const char *name = nullptr;
    EXPECT_EQ(plx_decode_charset_list(c.bytes.data(), c.bytes.size(), buf, 64, &chars, &name, pool_),
              c.status);
    EXPECT_EQ(std::string(name), c.name);
    EXPECT_EQ(std::u16string(buf, chars), c.text);
  }
}

// Real-looking files through the default list: a UTF-16 trial without a mark succeeds only on
// bytes that look like UTF-16 text, so 8-bit files of even length are not read as CJK garbage.
TEST_F(CharsetTest, DefaultListTellsUtf16FromEightBitText) {
  auto utf16 = [](const std::u16string &text, bool big_endian) {
    std::string out;
    for (char16_t c : text) {
      const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
      out += big_endian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
  };
  // Long enough that the line-end rule applies to the text without line ends.
  std::u16string ascii_lines, cjk_lines, one_long_line;
  for (int i = 0; i < 400; ++i) {
    ascii_lines += u"int value = " + std::u16string(1, char16_t(u'0' + i % 10)) + u"; /* note */\n";
    // Mostly CJK, with the odd U+4E00 (a zero low byte) as real Chinese text has.
    cjk_lines += i % 3 ? u"\u4E2D\u6587\u6587\u672C\u7684\u5185\u5BB9\uFF0C\u5171\u6709\u4E09\u5341\u4E2A\u5B57\u7B26\u3002\r\n"
                       : u"\u7B2C\u4E00\u884C 2024\r\n";
    one_long_line += u"\u0100\u0041\u0042\u0043\u0044\u0045\u0046\u0047\u0048\u0049\u004A";
  }
  std::string header = "/* Copyright \xA9 2024 Jos\xE9 */\n#define X 1\n";  // Latin-1, even
  std::string cp1252 = "\x93quoted\x94 \x80 price\r\n";                      // CP1252, even
  std::string latin1_odd = header + "x";
  struct Case {
    const char *what;
    std::string bytes;
    std::string name;
    std::u16string text;  // empty: not checked
  } cases[] = {
      {"Latin-1 header, even length", header, "latin1", u""},
      {"Latin-1 header, odd length", latin1_odd, "latin1", u""},
      {"CP1252 quotes, even length", cp1252, "latin1", u""},
      {"UTF-8", "caf\xC3\xA9 \xE4\xB8\xAD\n", "utf-8", u"caf\u00E9 \u4E2D\n"},
      {"UTF-8 CJK", "\xE4\xB8\xAD\xE6\x96\x87\n", "utf-8", u"\u4E2D\u6587\n"},
      {"UTF-16LE ASCII, no mark", utf16(ascii_lines, false), "iso-10646-ucs-2", ascii_lines},
      {"UTF-16LE CJK, no mark", utf16(cjk_lines, false), "iso-10646-ucs-2", cjk_lines},
      // The default list reads UCS-2 as little-endian: big-endian text without a mark is not it.
      {"UTF-16BE ASCII, no mark", utf16(ascii_lines, true), "latin1", u""},
      // Without a line end it is not taken for UTF-16; its bytes are all valid UTF-8.
      {"UTF-16LE without any line end", utf16(one_long_line, false), "utf-8", u""},
      {"binary", std::string("\x7F" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0\x3E\0\x01\0\xE8\xFF\x10\x6B\0\0", 28),
       "latin1", u""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::u16string buf(c.bytes.size() + 1, u'\0');
    size_t chars = 0;
    const char *name = nullptr;
    ASSERT_EQ(plx_decode_charset_list(c.bytes.data(), c.bytes.size(), buf.data(), buf.size(), &chars, &name, pool_),
              APR_SUCCESS);
    EXPECT_EQ(std::string(name), c.name);
    if (!c.text.empty()) {
      EXPECT_TRUE(buf.substr(0, chars) == c.text);
    }
    if (c.name == "latin1") {
      EXPECT_EQ(chars, c.bytes.size());
    }
  }
  // The converter alone takes any even count; the list's trial does not, and goes on.
  std::u16string buf(header.size() + 1, u'\0');
  size_t chars = 0;
  EXPECT_EQ(plx_decode_charset("utf-16le", header.data(), header.size(), buf.data(), buf.size(), &chars, pool_),
            APR_SUCCESS);
  plx_charset_list_set("utf-16le gbk");
  const char *name = nullptr;
  EXPECT_EQ(plx_decode_charset_list(header.data(), header.size(), buf.data(), buf.size(), &chars, &name, pool_),
            APR_SUCCESS);
  EXPECT_STREQ(name, "latin1");
}

// The files with byte-order marks go by the mark, in both byte orders.
TEST_F(CharsetTest, MarkedUtf16NeedsNoTrial) {
  for (const std::string &bytes : {std::string("\xFF\xFE\x2D\x4E\x0A\0", 6), std::string("\xFE\xFF\x4E\x2D\0\x0A", 6)}) {
    size_t len = 0;
    const plx_bom_t bom = plx_bom_detect(bytes.data(), bytes.size(), &len);
    ASSERT_NE(bom, PLX_BOM_NONE);
    char16_t buf[8];
    size_t chars = 0;
    ASSERT_EQ(plx_decode_charset(plx_bom_encoding(bom), bytes.data() + len, bytes.size() - len, buf, 8, &chars, pool_),
              APR_SUCCESS);
    EXPECT_EQ(std::u16string(buf, chars), u"\u4E2D\n");
  }
}

// The system converter's answer for one encoding, as status and units.
struct Converted {
  apr_status_t status;
  std::u16string text;
  bool operator==(const Converted &o) const { return status == o.status && (status != APR_SUCCESS || text == o.text); }
};

Converted ByIconv(const char *name, const std::string &bytes) {
  iconv_t cd = iconv_open("UTF-16LE", name);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {APR_NOTFOUND, u""};
  std::string out(bytes.size() * 2 + 8, '\0');
  char *in = const_cast<char *>(bytes.data());
  size_t in_left = bytes.size(), out_left = out.size();
  char *o = out.data();
  apr_status_t st = APR_SUCCESS;
  if (iconv(cd, &in, &in_left, &o, &out_left) == static_cast<size_t>(-1)) st = errno == EILSEQ ? APR_BADCH : APR_BADARG;
  iconv_close(cd);
  std::u16string text;
  for (size_t i = 0; i + 1 < out.size() - out_left; i += 2) {
    text += static_cast<char16_t>(static_cast<unsigned char>(out[i]) | static_cast<unsigned char>(out[i + 1]) << 8);
  }
  return {st, text};
}

Converted ByOurs(plx_byte_decoder decode, const std::string &bytes) {
  std::u16string out(bytes.size() + 1, u'\0');
  size_t chars = 0;
  apr_status_t st = decode(bytes.data(), bytes.size(), out.data(), out.size(), &chars);
  // Checking alone (no buffer) must come to what decoding comes to.
  size_t counted = 0;
  if (decode(bytes.data(), bytes.size(), nullptr, 0, &counted) != st || counted != chars) st = APR_EGENERAL;
  return {st, out.substr(0, chars)};
}

// Our UTF-8 and Latin-1 decoders stand in for the converter, so they must agree with it on
// every input: valid text, overlong forms, surrogates, code points above U+10FFFF, stray
// continuation bytes and characters cut off at the end.
TEST_F(CharsetTest, OwnDecodersAgreeWithTheConverter) {
  std::vector<std::string> corpus;
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const std::string two{static_cast<char>(a), static_cast<char>(b)};
      corpus.push_back(two);
      corpus.push_back("x" + two);
      if (a >= 0xE0) {
        for (int c : {0x00, 0x41, 0x7F, 0x80, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF}) {
          corpus.push_back("ab" + two + static_cast<char>(c));
          corpus.push_back(two + static_cast<char>(c) + "\x80z");
          corpus.push_back(two + static_cast<char>(c) + "\xBF\xBF");
        }
      }
    }
  }
  // Mostly valid text with random damage, as a file that is nearly UTF-8 has.
  std::mt19937 rng(7);
  const std::string pieces[] = {"plain ascii text ", "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\n", "\t"};
  for (int i = 0; i < 3000; ++i) {
    std::string s;
    for (int k = rng() % 12; k >= 0; --k) s += pieces[rng() % 6];
    if (i % 2 && !s.empty()) s[rng() % s.size()] = static_cast<char>(rng());
    if (i % 3 == 0 && !s.empty()) s.resize(rng() % s.size());
    corpus.push_back(s);
  }
  size_t mismatches = 0;
  for (const std::string &bytes : corpus) {
    for (const char *name : {"UTF-8", "ISO-8859-1"}) {
      const Converted want = ByIconv(name, bytes), got = ByOurs(plx_find_byte_decoder(name), bytes);
      if (!(want == got) && ++mismatches <= 5) {
        ADD_FAILURE() << name << " on " << ::testing::PrintToString(bytes) << ": converter " << want.status
                      << ", ours " << got.status;
      }
    }
  }
  EXPECT_EQ(mismatches, 0u);
}

// Saving encodes UTF-8 and Latin-1 without the converter, so those encoders must write what it
// writes and fail where it fails: every unit alone and after ASCII, surrogates in and out of
// their pairs, and mixed text.
TEST_F(CharsetTest, OwnEncodersAgreeWithTheConverter) {
  std::vector<std::u16string> corpus;
  for (uint32_t u = 0; u <= 0xFFFF; ++u) {
    corpus.push_back(std::u16string(1, static_cast<char16_t>(u)));
    corpus.push_back(u"abcdefg" + std::u16string(1, static_cast<char16_t>(u)) + u"z");
  }
  for (char16_t high : {u'\xD800', u'\xDBFF', u'\xD83D'}) {
    for (char16_t next : {u'\xDC00', u'\xDFFF', u'\xDE00', u'\xD800', u'a', u'\xE9', u'\xFFFF'}) {
      corpus.push_back(std::u16string{high, next});
      corpus.push_back(std::u16string{u'a', next, high});
    }
  }
  std::mt19937 rng(11);
  const std::u16string pieces[] = {u"plain ascii text ", u"\xE9", u"\xFF", u"\x4E2D", u"\xD83D\xDE00", u"\n", u"\x100"};
  for (int i = 0; i < 3000; ++i) {
    std::u16string s;
    for (int k = rng() % 12; k >= 0; --k) s += pieces[rng() % 7];
    corpus.push_back(s);
  }
  size_t mismatches = 0;
  for (const char *name : {"UTF-8", "ISO-8859-1"}) {
    iconv_t cd = iconv_open(name, "UTF-16LE");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << name;
    for (const std::u16string &text : corpus) {
      std::string units;
      for (char16_t u : text) units += std::string{static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
      std::string want(text.size() * 6 + 1, '\0'), got(text.size() * PLX_MAX_ENCODED_BYTES_PER_UNIT + 1, '\0');
      char *in = units.data(), *o = want.data();
      size_t in_left = units.size(), out_left = want.size(), got_len = 0;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      const bool want_ok = iconv(cd, &in, &in_left, &o, &out_left) != static_cast<size_t>(-1);
      want.resize(want.size() - out_left);
      const bool got_ok = plx_find_byte_encoder(name)(text.data(), text.size(), got.data(), &got_len);
      if ((want_ok != got_ok || (want_ok && want != got.substr(0, got_len))) && ++mismatches <= 5) {
        ADD_FAILURE() << name << " on " << ::testing::PrintToString(text) << ": converter " << want_ok << ", ours "
                      << got_ok;
      }
    }
    iconv_close(cd);
  }
  EXPECT_EQ(mismatches, 0u);
}

// Plain 7-bit text is widened without the converter; the result must be the converter's.
TEST_F(CharsetTest, SevenBitTextDecodesAsTheConverterWould) {
  std::string bytes;
  for (int c = 0; c < 0x80; ++c) bytes += static_cast<char>(c);
  bytes += "\r\nline\n";
  auto decode = [&](const char *name) {
    std::u16string out(bytes.size() + 1, u'?');
    size_t chars = 0;
    EXPECT_EQ(plx_decode_charset(name, bytes.data(), bytes.size(), out.data(), out.size(), &chars, pool_),
              APR_SUCCESS)
        << name;
    out.resize(chars);
    return out;
  };
  // ISO-8859-15 agrees with them below 0x80 and always goes through the converter.
  const std::u16string want = decode("ISO-8859-15");
  ASSERT_EQ(want.size(), bytes.size());
  for (const char *name : {"utf-8", "UTF8", "latin1", "iso-8859-1"}) EXPECT_EQ(decode(name), want) << name;
}

TEST_F(CharsetTest, SingleEncodingReportsTheKindOfFailure) {
  char16_t buf[8];
  size_t chars = 0;
  EXPECT_EQ(plx_decode_charset("utf-8", "\xC3(", 2, buf, 8, &chars, pool_), APR_BADCH);
  EXPECT_EQ(plx_decode_charset("utf-8", "ab\xC3", 3, buf, 8, &chars, pool_), APR_BADARG);
  EXPECT_EQ(plx_decode_charset("utf-8", "abcd", 4, buf, 2, &chars, pool_), APR_BADARG);
  EXPECT_EQ(plx_decode_charset("klingon", "a", 1, buf, 8, &chars, pool_), APR_NOTFOUND);
  plx_charset_list_set(" , ");
  const char *name = nullptr;
  // Only the last resort is left of a list of separators.
  EXPECT_EQ(plx_decode_charset_list("a", 1, buf, 8, &chars, &name, pool_), APR_SUCCESS);
  EXPECT_STREQ(name, "latin1");
}

TEST_F(CharsetTest, EncodingRoundTripsAndFailsOnUnmappableText) {
  const std::u16string text = u"\u00E9t\u00E9";
  char out[32];
  size_t bytes = 0;
  ASSERT_TRUE(plx_encode_charset("latin1", text.data(), text.size(), out, sizeof out, &bytes, pool_));
  EXPECT_EQ(std::string(out, bytes), "\xE9t\xE9");
  ASSERT_TRUE(plx_encode_charset("utf-8", text.data(), text.size(), out, sizeof out, &bytes, pool_));
  EXPECT_EQ(std::string(out, bytes), "\xC3\xA9t\xC3\xA9");
  const std::u16string han = u"\u4E2D";
  EXPECT_FALSE(plx_encode_charset("latin1", han.data(), han.size(), out, sizeof out, &bytes, pool_));
}

TEST_F(CharsetTest, ListKeepsLatin1AsLastResortAndDefaultsWhenEmpty) {
  plx_charset_list_set("gbk");
  EXPECT_STREQ(plx_charset_list_get(), "gbk,latin1");
  plx_charset_list_set("");
  EXPECT_STREQ(plx_charset_list_get(), "utf-8,iso-10646-ucs-2,latin1");
  std::string longList;
  while (longList.size() < 5000) longList += "utf-8,";
  plx_charset_list_set(longList.c_str());
  std::string stored = plx_charset_list_get();
  EXPECT_LT(stored.size(), 1024u);
  EXPECT_EQ(stored.substr(stored.size() - 7), ",latin1");
}

TEST_F(CharsetTest, ByteOrderMarksAreRecognised) {
  size_t len = 0;
  EXPECT_EQ(plx_bom_detect("\xEF\xBB\xBFx", 4, &len), PLX_BOM_UTF8);
  EXPECT_EQ(len, 3u);
  EXPECT_EQ(plx_bom_detect("\xFF\xFEx\0", 4, &len), PLX_BOM_UTF16LE);
  EXPECT_EQ(plx_bom_detect("\xFE\xFF\0x", 4, &len), PLX_BOM_UTF16BE);
  EXPECT_EQ(plx_bom_detect("\xEF\xBB", 2, &len), PLX_BOM_NONE);
  EXPECT_EQ(len, 0u);
}

}  // namespace
