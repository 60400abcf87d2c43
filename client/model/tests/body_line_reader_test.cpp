#include "body_line_reader.h"

#include <gtest/gtest.h>

namespace {

TEST(BodyLineReader, CrLfLinesStopAtTheEnd) {
  tvn::BodyLineReader lines(std::string_view("a\r\n\r\nb\rc\r\nrest", 15));
  EXPECT_EQ(lines.ReadCrLfLine().value(), "a");
  EXPECT_EQ(lines.ReadCrLfLine().value(), "");
  EXPECT_EQ(lines.ReadCrLfLine().value(), "b\rc");  // a lone CR is text
  EXPECT_FALSE(lines.Failed());
  EXPECT_FALSE(lines.ReadCrLfLine().has_value());
  EXPECT_TRUE(lines.Failed());
}

TEST(BodyLineReader, BodyLinesSkipTheByteAfterTheCr) {
  tvn::BodyLineReader lines(std::string_view("a\rxb\r\n\r\nc\r", 11));
  EXPECT_EQ(lines.ReadBodyLine().value(), "a");
  EXPECT_EQ(lines.ReadBodyLine().value(), "b");
  EXPECT_EQ(lines.ReadBodyLine().value(), "");
  EXPECT_EQ(lines.ReadBodyLine().value(), "c");  // a final CR without its partner
  EXPECT_TRUE(lines.AtEnd());
  EXPECT_FALSE(lines.ReadBodyLine().has_value());
  EXPECT_TRUE(lines.Failed());
}

}  // namespace
