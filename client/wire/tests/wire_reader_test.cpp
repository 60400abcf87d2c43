#include "wire_reader.h"
#include "wire_test_util.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::unique_ptr<WireMessage>> ReadAll(std::string_view stream, bool &ok,
                                                  InflateTrigger trigger)
{
    WireReader reader(trigger);
    std::vector<std::unique_ptr<WireMessage>> messages;
    ok = reader.Feed(stream, messages);
    return messages;
}

std::string DumpAll(const std::vector<std::unique_ptr<WireMessage>> &messages)
{
    std::string text;
    for (const auto &message : messages)
        text += Dump(*message) + "\n---\n";
    return text;
}

struct FramingCase {
    const char *what;
    std::string stream;
    std::string expected; // DumpAll of the messages read
};

TEST(WireReader, Framing)
{
    const std::string zipped = Deflate("hello hello hello");
    const FramingCase cases[] = {
        {"value after the first colon", "300\r\nLog:a:b\r\n\r\n", "300\n[Log]=[a:b]\nbody(0)=\n---\n"},
        {"empty value, no colon, blanks kept", "300\r\nName:\r\nabc\r\nSend Share Info: x \r\n\r\n",
         "300\n[Name]=[]\n[]=[abc]\n[Send Share Info]=[ x ]\nbody(0)=\n---\n"},
        {"duplicates kept", "202\r\nA:1\r\nA:2\r\n\r\n", "202\n[A]=[1]\n[A]=[2]\nbody(0)=\n---\n"},
        {"zero length ends at the empty line", "300\r\nContent-Length:0\r\n\r\n301\r\n\r\n",
         "300\n[Content-Length]=[0]\nbody(0)=\n---\n301\nbody(0)=\n---\n"},
        {"body is raw and exact",
         "203\r\nContent-Length:6\r\n\r\n" + std::string("\r\n\0x\r\n", 6) + "302\r\n\r\n",
         "203\n[Content-Length]=[6]\nbody(6)=" + std::string("\r\n\0x\r\n", 6)
             + "\n---\n302\nbody(0)=\n---\n"},
        {"code read like atoi", " -5\r\n\r\nabc\r\n\r\n12x\r\n\r\n",
         "-5\nbody(0)=\n---\n0\nbody(0)=\n---\n12\nbody(0)=\n---\n"},
        {"only a carriage return is dropped before a line feed", "300\nA:x\nB:y\r\r\n\n",
         "300\n[A]=[x]\n[B]=[y\r]\nbody(0)=\n---\n"},
        {"longest code line", "1234567890\r\n\r\n", "1234567890\nbody(0)=\n---\n"},
        {"longest head line", "300\r\n" + std::string(2047, 'v') + "\r\n\r\n",
         "300\n[]=[" + std::string(2047, 'v') + "]\nbody(0)=\n---\n"},
        {"Use-Compression without a body is not inflated", "203\r\nUse-Compression:yes\r\n\r\n",
         "203\n[Use-Compression]=[yes]\nbody(0)=\n---\n"},
        {"inflated by Use-Compression whatever its value",
         "203\r\nUse-Compression:\r\nOriginal-Size:17\r\nContent-Length:" + std::to_string(zipped.size())
             + "\r\n\r\n" + zipped,
         "203\n[Use-Compression]=[]\n[Original-Size]=[17]\n[Content-Length]=["
             + std::to_string(zipped.size()) + "]\nbody(17)=hello hello hello\n---\n"},
    };
    for (const auto &c : cases) {
        bool ok = false;
        auto messages = ReadAll(c.stream, ok, InflateTrigger::UseCompressionHeader);
        EXPECT_TRUE(ok) << c.what;
        EXPECT_EQ(DumpAll(messages), c.expected) << c.what;
    }
}

TEST(WireReader, InflatedBodyEndsWithNul)
{
    const std::string zipped = Deflate("text");
    bool ok = false;
    auto messages = ReadAll("203\r\nUse-Compression:yes\r\nOriginal-Size:4\r\nContent-Length:"
                                + std::to_string(zipped.size()) + "\r\n\r\n" + zipped,
                            ok, InflateTrigger::UseCompressionHeader);
    ASSERT_TRUE(ok);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->bodyLength, 4);
    EXPECT_EQ(messages[0]->body[4], '\0');
}

// zlib's own check guards the data; an "Original-Size" larger than what the body inflates to
// only gave too much room, and the inflated count is the body's length.
TEST(WireReader, BodyInflatingToFewerBytesThanOriginalSizeIsWhole)
{
    const std::string zipped = Deflate("0123456789");
    bool ok = false;
    auto messages = ReadAll("203\r\nUse-Compression:yes\r\nOriginal-Size:4096\r\nContent-Length:"
                                + std::to_string(zipped.size()) + "\r\n\r\n" + zipped + "300\r\n\r\n",
                            ok, InflateTrigger::UseCompressionHeader);
    ASSERT_TRUE(ok);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0]->Body(), "0123456789");
    EXPECT_EQ(messages[0]->bodyPos, 10);
    EXPECT_EQ(messages[0]->body[10], '\0');
    EXPECT_EQ(messages[1]->code, 300);
}

TEST(WireReader, RequestsAreInflatedByOriginalSizeOnly)
{
    // The graphical client marks a plain 132 body with "Use-Compression"; only "Original-Size"
    // says that a request body is compressed.
    const std::string zipped = Deflate("abcabcabc");
    const std::string stream = "132\r\nUse-Compression:yes\r\nContent-Length:5\r\n\r\nplain"
                               "110\r\nOriginal-Size:9\r\nContent-Length:"
                               + std::to_string(zipped.size()) + "\r\n\r\n" + zipped;
    bool ok = false;
    auto messages = ReadAll(stream, ok, InflateTrigger::OriginalSizeHeader);
    ASSERT_TRUE(ok);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0]->Body(), "plain");
    EXPECT_EQ(messages[1]->Body(), "abcabcabc");

    // The same stream read as replies: the plain body carries the trigger and fails to inflate.
    ReadAll(stream, ok, InflateTrigger::UseCompressionHeader);
    EXPECT_FALSE(ok);
}

TEST(WireReader, MalformedInputFails)
{
    const std::string zipped = Deflate("0123456789");
    auto compressedReply = [&](const std::string &originalSize, const std::string &body) {
        return "203\r\nUse-Compression:yes\r\n" + originalSize + "Content-Length:"
               + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    const std::pair<const char *, std::string> cases[] = {
        {"code line of 12 bytes", "12345678901\r\n"},
        {"code line without line feed", "300300300300300"},
        {"code out of 32 bits", "99999999999\n"},
        {"head line over the buffer", "300\r\n" + std::string(2048, 'v') + "\r\n"},
        {"negative length", "203\r\nContent-Length:-1\r\n\r\n"},
        {"non-numeric length", "203\r\nContent-Length:abc\r\n\r\n"},
        {"length with trailing text", "203\r\nContent-Length:12x\r\n\r\n"},
        {"empty length", "203\r\nContent-Length:\r\n\r\n"},
        {"absurd length", "203\r\nContent-Length:268435457\r\n\r\n"},
        {"huge length", "203\r\nContent-Length:99999999999999999999\r\n\r\n"},
        {"missing Original-Size", compressedReply("", zipped)},
        {"non-numeric Original-Size", compressedReply("Original-Size:ten\r\n", zipped)},
        {"absurd Original-Size", compressedReply("Original-Size:268435457\r\n", zipped)},
        {"Original-Size too small", compressedReply("Original-Size:9\r\n", zipped)},
        {"truncated compressed body", compressedReply("Original-Size:10\r\n", zipped.substr(0, zipped.size() - 3))},
        {"body that does not inflate", compressedReply("Original-Size:10\r\n", "not zlib data")},
    };
    for (const auto &[what, stream] : cases) {
        WireReader reader(InflateTrigger::UseCompressionHeader);
        std::vector<std::unique_ptr<WireMessage>> messages;
        EXPECT_FALSE(reader.Feed(stream, messages)) << what;
        EXPECT_TRUE(messages.empty()) << what;
        EXPECT_TRUE(reader.Failed()) << what;
        EXPECT_FALSE(reader.Error().empty()) << what;
        // A failed reader stays failed: nothing after the fault is taken for a message.
        EXPECT_FALSE(reader.Feed("300\r\n\r\n", messages)) << what;
        EXPECT_TRUE(messages.empty()) << what;
    }
}

TEST(WireReader, LargestAllowedLengthIsAccepted)
{
    WireReader reader(InflateTrigger::UseCompressionHeader);
    std::vector<std::unique_ptr<WireMessage>> messages;
    EXPECT_TRUE(reader.Feed("203\r\nContent-Length:268435456\r\n\r\nabc", messages));
    EXPECT_EQ(reader.State(), 3);
    EXPECT_EQ(reader.Current().bodyPos, 3);
}

TEST(WireReader, OneByteAtATimeReadsTheSameMessages)
{
    const std::string zipped = Deflate(std::string(5000, 'q'));
    const std::string stream =
        "200\r\nProtocol-Version:2.0\r\nContent-Length:12\r\n\r\nMain\r\nTest\r\n\r\n"
        "300\r\nResponse-To:0\r\nExtended-Build:\r\n\r\n"
        "203\r\nResponse-To:3\r\nProject:$/a\r\nFile:b.c\r\nUse-Compression:yes\r\nOriginal-Size:5000\r\n"
        "Content-Length:" + std::to_string(zipped.size()) + "\r\n\r\n" + zipped +
        "201\r\nContent-Length:0\r\n\r\n"
        "202\r\nContent-Length:3\r\n\r\n\r\n\n"
        "400\nResponse-To:9\n\n";
    bool ok = false;
    const std::string whole = DumpAll(ReadAll(stream, ok, InflateTrigger::UseCompressionHeader));
    ASSERT_TRUE(ok);

    WireReader reader(InflateTrigger::UseCompressionHeader);
    std::vector<std::unique_ptr<WireMessage>> messages;
    int heads = 0;
    for (char c : stream) {
        size_t used = 0;
        while (used < 1) {
            WireReader::Step step = reader.Parse(&c, 1);
            used += step.consumed;
            heads += step.headDone;
            ASSERT_NE(step.status, WireReader::Status::Failed) << reader.Error();
            if (step.status == WireReader::Status::Complete)
                messages.push_back(reader.TakeMessage());
        }
    }
    EXPECT_EQ(DumpAll(messages), whole);
    EXPECT_EQ(messages.size(), 6u);
    EXPECT_EQ(heads, 6);
    EXPECT_EQ(reader.State(), 1);
}

TEST(WireReader, HeadIsReadableBeforeTheBody)
{
    // The socket logs the file being received as soon as the head of a 203 is complete.
    WireReader reader(InflateTrigger::UseCompressionHeader);
    const std::string stream = "203\r\nProject:$/p\r\nFile:f\r\nContent-Length:4\r\n\r\nbody";
    WireReader::Step step = reader.Parse(stream.data(), stream.size());
    EXPECT_TRUE(step.headDone);
    EXPECT_EQ(step.status, WireReader::Status::NeedMore);
    EXPECT_EQ(step.consumed, stream.size() - 4);
    EXPECT_EQ(*reader.Current().GetHeader("File"), "f");
    EXPECT_EQ(reader.State(), 3);

    step = reader.Parse(stream.data() + step.consumed, 2);
    EXPECT_TRUE(step.bodyProgress);
    EXPECT_EQ(reader.Current().bodyPos, 2);
    step = reader.Parse(stream.data() + stream.size() - 2, 2);
    EXPECT_EQ(step.status, WireReader::Status::Complete);
    EXPECT_EQ(reader.TakeMessage()->Body(), "body");
}

} // namespace
