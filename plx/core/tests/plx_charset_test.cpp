#include "plx_charset.h"

#include <gtest/gtest.h>

#include <string>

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
      // Not UTF-8 and of even length: the default list reads it as little-endian UCS-2.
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
