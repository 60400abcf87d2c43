#include "request_body.h"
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

TEST(WireWriter, RefusesOnlyHeadersThatWouldChangeTheFraming)
{
    const std::pair<std::string, std::string> refused[] = {
        {"Na:me", "v"},
        {"Na\nme", "v"},
        {"Log", "one\r\n199\r\n"},
        {"Log", "a\nb"},
        {"Log", std::string("a\0b", 3)},
        {std::string("Lo\0g", 4), "v"},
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

    // Carriage returns cannot end a line for a reader that splits at line feeds and drops only
    // the one carriage return before it, so values with them are written and read back whole.
    const std::pair<std::string, std::string> kept[] = {
        {"Log", "a\r"}, {"Log", "\r"}, {"Log", "one\rtwo\r\r"}, {"Name\r", "v"}, {"", "a:b"},
    };
    for (const auto &[name, value] : kept) {
        WireMessage message;
        message.code = 110;
        message.AddHeader(name, value);
        EXPECT_EQ(wire::FindUnwritableHeader(message), nullptr) << name;
        WireReader reader(InflateTrigger::OriginalSizeHeader);
        std::vector<std::unique_ptr<WireMessage>> read;
        ASSERT_TRUE(reader.Feed(wire::WriteMessage(message).value(), read)) << reader.Error();
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(Dump(*read[0]), Dump(message));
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
    for (wire::BodyEncoding encoding : {wire::BodyEncoding::Plain, wire::BodyEncoding::Compressed}) {
        const bool compress = encoding == wire::BodyEncoding::Compressed;
        WireMessage request;
        request.code = wire::CheckInFile;
        request.AddHeader("File", "x.bin");
        ASSERT_TRUE(wire::AttachRequestBody(request, content, encoding));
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
    for (wire::BodyEncoding encoding : {wire::BodyEncoding::Plain, wire::BodyEncoding::Compressed}) {
        WireMessage request;
        request.code = wire::AddFile;
        ASSERT_TRUE(wire::AttachRequestBody(request, "", encoding));
        WireReader reader(InflateTrigger::OriginalSizeHeader);
        std::vector<std::unique_ptr<WireMessage>> read;
        ASSERT_TRUE(reader.Feed(wire::WriteMessage(request).value(), read)) << reader.Error();
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0]->bodyLength, 0);
    }
}

// The heads of a new add and a check-in in the order their requests give, byte for byte:
// "Original-Size" (only for a compressed body) between "File" and "Mod Time", then
// "Content-Length", with the comment's carriage returns kept.
TEST(WireWriter, AddAndCheckInHeadsInTheirRequestOrder)
{
    const std::string content = "int main()\r\n{\r\n    return 0;\r\n}\r\n" + std::string(500, ' ');
    const std::string zipped = Deflate(content);
    const std::string original = std::to_string(content.size());
    struct Case {
        int32_t code;
        wire::BodyEncoding encoding;
        std::vector<std::pair<std::string, std::string>> after; // headers after "Content-Length"
        std::string head;
    };
    const Case cases[] = {
        {wire::AddFile, wire::BodyEncoding::Compressed,
         {{"Log", "first\rsecond"}, {"Send-Checkout-Project", ""}},
         "104\r\nProject:$/a\r\nFile:m.c\r\nOriginal-Size:" + original
             + "\r\nMod Time:03/04/2026 05:06\r\nContent-Length:" + std::to_string(zipped.size())
             + "\r\nLog:first\rsecond\r\nSend-Checkout-Project:\r\n\r\n"},
        {wire::AddFile, wire::BodyEncoding::Plain, {{"Send-Checkout-Project", ""}},
         "104\r\nProject:$/a\r\nFile:m.c\r\nMod Time:03/04/2026 05:06\r\nContent-Length:"
             + std::to_string(content.size()) + "\r\nSend-Checkout-Project:\r\n\r\n"},
        {wire::CheckInFile, wire::BodyEncoding::Compressed,
         {{"Log", "fix\r\r"}, {"Keep-Checked-Out", "no"}, {"Send-Checkout-Project", ""}},
         "110\r\nProject:$/a\r\nFile:m.c\r\nOriginal-Size:" + original
             + "\r\nMod Time:03/04/2026 05:06\r\nContent-Length:" + std::to_string(zipped.size())
             + "\r\nLog:fix\r\r\r\nKeep-Checked-Out:no\r\nSend-Checkout-Project:\r\n\r\n"},
    };
    for (const Case &c : cases) {
        WireMessage request;
        request.code = c.code;
        request.AddHeader("Project", "$/a");
        request.AddHeader("File", "m.c");
        std::optional<wire::RequestBody> body = wire::RequestBody::Prepare(content, c.encoding);
        ASSERT_TRUE(body);
        body->AddOriginalSize(request);
        request.AddHeader("Mod Time", "03/04/2026 05:06");
        std::move(*body).AttachTo(request);
        for (const auto &[name, value] : c.after)
            request.AddHeader(name, value);
        EXPECT_EQ(wire::WriteHead(request).value(), c.head) << c.code;
        EXPECT_EQ(request.Body(), c.encoding == wire::BodyEncoding::Compressed ? zipped : content);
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
