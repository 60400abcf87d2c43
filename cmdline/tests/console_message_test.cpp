// Header lookup, request building and the buffer under them.
#include "byte_buffer.h"
#include "command_options.h"
#include "console_message.h"
#include "console_wire.h"
#include "wire_codes.h"

#include <gtest/gtest.h>

namespace {

TEST(ByteBuffer, GrowsInWholeStepsAndStaysTerminated)
{
    byte_buffer b;
    ASSERT_EQ(b.set("abc"), 0);
    EXPECT_EQ(b.capacity(), 511u);
    EXPECT_EQ(b.data()[3], '\0');
    ASSERT_EQ(b.append(std::string(600, 'x')), 0);
    EXPECT_EQ(b.length(), 603u);
    EXPECT_EQ(b.capacity(), 1022u);
    EXPECT_EQ(b.data()[603], '\0');
    ASSERT_EQ(b.set("z"), 0);
    EXPECT_EQ(b.view(), "z");
    EXPECT_EQ(b.capacity(), 1022u);
}

TEST(HeaderLookup, LineStartsAnyCaseBlanksBeforeColon)
{
    const std::string headers =
        "X-Content-Length:99\r\ncontent-length : 12\r\nContent-Lengthx:5\r\nFile: spaced \r\n\r\n";
    EXPECT_EQ(find_header(headers, "Content-Length"), " 12");
    EXPECT_EQ(header_int(headers, "Content-Length"), 12);
    EXPECT_EQ(find_header(headers, "File"), " spaced ");
    EXPECT_FALSE(find_header(headers, "Content-Lengthx ").has_value());
    EXPECT_EQ(header_int(headers, "Missing"), -1);
    // Only the first line starting with the name counts, so "Content-Lengthx" never shadows.
    EXPECT_EQ(find_header("Content-Lengthx:5\r\n", "Content-Length"), std::nullopt);
}

TEST(HeaderLookup, SizesAreCheckedStrictly)
{
    long long size = -5;
    EXPECT_EQ(header_size("A:1\r\n", "Content-Length", 100, size), 0);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(header_size("Content-Length: 42 \r\n", "Content-Length", 100, size), 0);
    EXPECT_EQ(size, 42);
    for (const char* bad : {"Content-Length:-1\r\n", "Content-Length:101\r\n",
                            "Content-Length:12x\r\n", "Content-Length:\r\n",
                            "Content-Length:99999999999999999999999\r\n"})
        EXPECT_EQ(header_size(bad, "Content-Length", 100, size), -1) << bad;
}

TEST(RequestBuilding, HeadersInProtocolOrder)
{
    command_options o;
    o.project = "$/p";
    o.file = "dir/sub\\a.c";
    o.log = "why";
    o.recursive = 1;
    console_message request;
    build_request(wire::CheckInFile, o, request);
    EXPECT_EQ(request.headers.view(),
              "Project:$/p\r\nFile:a.c\r\nLog:why\r\nRecursive:Yes\r\nUse-Compression:YES\r\n");
    EXPECT_TRUE(request.compress);

    command_options all;
    all.project = "$/p";
    all.revision = "3";
    all.label = "L";
    all.permanent = 1;
    all.newname = "n";
    all.compression = 0;
    all.shareto = "$/t";
    all.branch = 1;
    all.time_mode = 2;
    build_request(wire::ShareProject, all, request);
    EXPECT_EQ(request.headers.view(),
              "Project:$/p\r\nVersion:3\r\nLabel:L\r\nPermanent:Yes\r\nName:n\r\n"
              "Share-Project:$/t\r\nBranch After Share:YES\r\nMod Time:1\r\n");
    EXPECT_FALSE(request.compress);
}

TEST(RequestBuilding, LineFeedsCannotStartAHeader)
{
    console_message request;
    request.add_header("Log", "one\r\nPassword:x");
    EXPECT_EQ(request.headers.view(), "Log:one\rPassword:x\r\n");
    EXPECT_FALSE(find_header(request.headers.view(), "Password").has_value());
}

}  // namespace
