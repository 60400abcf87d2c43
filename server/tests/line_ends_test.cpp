#include "line_ends.h"

#include <gtest/gtest.h>

namespace tvnserver {
namespace {

TEST(LineEnds, UploadsBecomeCrLfAndDownloadsGoBack) {
    EXPECT_EQ(ToStoredLineEnds("a\nb\n", LineEnd::Unix), "a\r\nb\r\n");
    EXPECT_EQ(ToStoredLineEnds("a\rb\r", LineEnd::Mac), "a\r\nb\r\n");
    // A file that already has CR LF keeps it: no doubled CR.
    EXPECT_EQ(ToStoredLineEnds("a\r\nb", LineEnd::Unix), "a\r\nb");
    EXPECT_EQ(ToStoredLineEnds("a\nb", LineEnd::Windows), "a\nb");
    EXPECT_EQ(ToClientLineEnds("a\r\nb\r\n", LineEnd::Unix), "a\nb\n");
    EXPECT_EQ(ToClientLineEnds("a\r\nb\r\n", LineEnd::Mac), "a\rb\r");
    EXPECT_EQ(ToClientLineEnds("a\r\nb\r\n", LineEnd::Windows), "a\r\nb\r\n");
}

TEST(LineEnds, NulByteMarksBinary) {
    EXPECT_TRUE(LooksBinary(std::string("ab\0c", 4)));
    EXPECT_FALSE(LooksBinary("abc\r\n"));
}

}  // namespace
}  // namespace tvnserver
