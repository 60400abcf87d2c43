#include "wire_codes.h"
#include "wire_reader.h"
#include "wire_test_util.h"
#include "wire_writer.h"

#include <gtest/gtest.h>

namespace {

TEST(WireWriter, WritesCodeHeadersEmptyLineAndBody)
{
    WireMessage message;
    message.code = 110;
    message.AddHeader("Project", "$/a/b");
    message.AddHeader("Log", " a:b ");
    message.AddHeader("Send Share Info", "");
    message.SetBody(std::string("x\0y", 3));
    message.AddHeader("Content-Length", "3");
    EXPECT_EQ(wire::WriteHead(message).value(),
              "110\r\nProject:$/a/b\r\nLog: a:b \r\nSend Share Info:\r\nContent-Length:3\r\n\r\n");
    EXPECT_EQ(wire::WriteMessage(message).value(),
              "110\r\nProject:$/a/b\r\nLog: a:b \r\nSend Share Info:\r\nContent-Length:3\r\n\r\n"
                  + std::string("x\0y", 3));
}

TEST(WireWriter, RefusesHeadersThatWouldChangeTheFraming)
{
    const std::pair<std::string, std::string> refused[] = {
        {"Na:me", "v"}, {"Name\r", "v"}, {"Na\nme", "v"}, {"Log", "one\r\n199\r\n"}, {"Log", "a\nb"},
        {"Log", "a\r"},
    };
    for (const auto &[name, value] : refused) {
        WireMessage message;
        message.code = 110;
        message.AddHeader("Project", "$/a");
        message.AddHeader(name, value);
        const WireHeader *bad = wire::FindUnwritableHeader(message);
        ASSERT_NE(bad, nullptr) << name;
        EXPECT_EQ(bad->name, name);
        EXPECT_FALSE(wire::WriteHead(message)) << name;
        EXPECT_FALSE(wire::WriteMessage(message)) << name;
    }
}

TEST(WireWriter, EndOfLineMarkers)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Unix EOL (\\n)", "Unix-EOL-Marker"},
        {"Mac (\\r)", "Mac-EOL-Marker"},
        {"Windows (\\r\\n)", nullptr},
        {"Unix EOL (\n)", nullptr}, // a real line feed is not the setting's text
    };
    for (const auto &[setting, marker] : cases) {
        WireMessage request;
        request.code = 102;
        wire::AddEndOfLineMarker(request, setting);
        if (!marker) {
            EXPECT_EQ(request.HeaderCount(), 0) << setting;
            continue;
        }
        ASSERT_EQ(request.HeaderCount(), 1) << setting;
        EXPECT_EQ(request.GetHeaderAt(0)->name, marker);
        EXPECT_EQ(request.GetHeaderAt(0)->value, "yes");
    }
}

TEST(WireWriter, CompressionMarkerNeverOnLogin)
{
    for (int32_t code : {wire::Login, wire::GetFileList, wire::ResolveBugs}) {
        for (bool on : {false, true}) {
            WireMessage request;
            request.code = code;
            wire::AddCompressionMarker(request, on);
            const std::string *marker = request.GetHeader("Use-Compression");
            if (on && code != wire::Login)
                EXPECT_TRUE(marker && *marker == "yes") << code;
            else
                EXPECT_EQ(marker, nullptr) << code << on;
        }
    }
}

TEST(WireWriter, RequestBodyRoundTripsThroughTheServerReader)
{
    const std::string content = std::string(3000, 'a') + std::string("\0\r\n", 3) + "tail";
    for (bool compress : {false, true}) {
        WireMessage request;
        request.code = wire::CheckInFile;
        request.AddHeader("File", "x.bin");
        ASSERT_TRUE(wire::AttachRequestBody(request, content, compress));
        const std::string *length = request.GetHeader("Content-Length");
        ASSERT_NE(length, nullptr);
        EXPECT_EQ(*length, std::to_string(request.bodyLength));
        if (compress) {
            EXPECT_EQ(*request.GetHeader("Original-Size"), std::to_string(content.size()));
            EXPECT_LT(request.bodyLength, static_cast<int32_t>(content.size()));
        } else {
            EXPECT_EQ(request.GetHeader("Original-Size"), nullptr);
            EXPECT_EQ(request.Body(), content);
        }

        WireReader reader(InflateTrigger::OriginalSizeHeader);
        std::vector<std::unique_ptr<WireMessage>> read;
        ASSERT_TRUE(reader.Feed(wire::WriteMessage(request).value(), read)) << reader.Error();
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0]->Body(), content) << compress;
        EXPECT_EQ(*read[0]->GetHeader("File"), "x.bin");
    }
}

TEST(WireWriter, EmptyBodyRoundTrips)
{
    for (bool compress : {false, true}) {
        WireMessage request;
        request.code = wire::AddFile;
        ASSERT_TRUE(wire::AttachRequestBody(request, "", compress));
        WireReader reader(InflateTrigger::OriginalSizeHeader);
        std::vector<std::unique_ptr<WireMessage>> read;
        ASSERT_TRUE(reader.Feed(wire::WriteMessage(request).value(), read)) << reader.Error();
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0]->bodyLength, 0) << compress;
    }
}

TEST(WireWriter, ProtocolVersionAllowsCompressionAboveOne)
{
    const std::pair<const char *, bool> cases[] = {
        {"2.0", true}, {"1.01", true}, {" 1.5", true}, {"2", true},    {"3.0beta", true},
        {"1.0", false}, {"1", false},  {"0.9", false}, {"abc", false}, {"", false},
        {"-2.0", false},
    };
    for (const auto &[text, allowed] : cases) {
        const std::string version = text;
        EXPECT_EQ(wire::ProtocolAllowsCompression(&version), allowed) << text;
    }
    EXPECT_FALSE(wire::ProtocolAllowsCompression(nullptr));
}

} // namespace
