#include <gtest/gtest.h>

#include <string>

#include "plx_engine_fixture.h"

namespace {

using plxtest::EngineTest;
using plxtest::TextRuns;

// Lines of 80 characters, different for each seed, that share their letters.
std::string Block(int lines, char seed) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    for (int c = 0; c < 80; ++c) text += static_cast<char>('a' + (seed + i * 7 + c * (seed % 5 + 1)) % 26);
    text += "\r\n";
  }
  return text;
}

// Two unrelated blocks of thousands of characters would cost the product of their lengths to
// compare character by character; they show as changed lines while a small change beside them is
// still compared within its line.
TEST_F(EngineTest, BlocksTooLargeToCompareByCharacterStayWholeChangedLines) {
  const std::string small0 = "same\r\nabcdef\r\nsame\r\n", small1 = "same\r\naXcdef\r\nsame\r\n";
  PLX_PLX *two = Make2(small0 + Block(60, 1), small1 + Block(60, 2), PLX_FLAG_INTRALINE);
  EXPECT_EQ(TextRuns(two, 0, 2), "60000001:a|60000020:b|60000001:cdef");
  EXPECT_EQ(TextRuns(two, 0, 4), "20000020:" + Block(1, 1).substr(0, 80));
  EXPECT_EQ(TextRuns(two, 1, 63), "20000020:" + Block(60, 2).substr(59 * 82, 80));

  PLX_PLX *three =
      Make3(small0 + Block(60, 1), small1 + Block(60, 2), small0 + Block(60, 3), PLX_FLAG_INTRALINE);
  EXPECT_EQ(TextRuns(three, 1, 4), "28800020:" + Block(1, 2).substr(0, 80));
  EXPECT_EQ(TextRuns(three, 0, 2).substr(0, 10), "60000001:a");
}

}  // namespace
