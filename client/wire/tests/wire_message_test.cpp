#include "wire_codes.h"
#include "wire_message.h"

#include <gtest/gtest.h>

#include <set>

TEST(WireMessage, StartsEmpty)
{
    WireMessage message;
    EXPECT_EQ(message.code, 0);
    EXPECT_EQ(message.HeaderCount(), 0);
    EXPECT_EQ(message.body, nullptr);
    EXPECT_EQ(message.bodyPos, 0);
    EXPECT_EQ(message.bodyLength, 0);
}

TEST(WireMessage, HeaderListKeepsOrderAndDuplicates)
{
    WireMessage message;
    message.AddHeader("Project", "$/a");
    message.AddHeader(nullptr);
    message.AddHeader("File", "x.c");
    message.AddHeader("Project", "$/b");
    ASSERT_EQ(message.HeaderCount(), 3);
    EXPECT_EQ(*message.GetHeader("Project"), "$/a");
    EXPECT_EQ(message.GetHeader("project"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(message.GetHeaderAt(2)->value, "$/b");
    EXPECT_EQ(message.GetHeaderAt(3), nullptr);
    EXPECT_EQ(message.GetHeaderAt(-1), nullptr);

    message.RemoveHeader("Project");
    ASSERT_EQ(message.HeaderCount(), 2);
    EXPECT_EQ(*message.GetHeader("Project"), "$/b") << "only the first one goes";
    EXPECT_EQ(message.GetHeaderAt(0)->name, "File");

    message.ClearHeaders();
    EXPECT_EQ(message.HeaderCount(), 0);
    EXPECT_EQ(message.GetHeader("File"), nullptr);
}

TEST(WireMessage, CopyIsDeep)
{
    WireMessage original;
    original.code = 110;
    original.AddHeader("Log", "first");
    original.AddHeader("Log", "second");
    original.SetBody(std::string("a\0b", 3));

    WireMessage copy(original);
    original.ClearHeaders();
    original.body[0] = 'z';

    EXPECT_EQ(copy.code, 110);
    ASSERT_EQ(copy.HeaderCount(), 2);
    EXPECT_EQ(copy.GetHeaderAt(1)->value, "second");
    EXPECT_EQ(copy.Body(), std::string_view("a\0b", 3));
    EXPECT_EQ(copy.bodyPos, 3);
    EXPECT_NE(copy.body.get(), original.body.get());
}

TEST(WireMessage, CopyOfSentRequestHasNoBody)
{
    WireMessage sent;
    sent.code = 104;
    sent.SetBody("content");
    sent.FreeBody();
    WireMessage copy(sent);
    EXPECT_EQ(copy.body, nullptr);
    EXPECT_EQ(copy.bodyLength, 0);
}

TEST(WireCodes, TablesAreOrderedAndInTheirRanges)
{
    // NameOfCode searches the tables by bisection.
    std::set<int32_t> seen;
    int32_t previous = 0;
    for (const auto &entry : wire::RequestCodes()) {
        EXPECT_GT(entry.code, previous);
        EXPECT_TRUE(entry.code >= 100 && entry.code <= 199) << entry.name;
        previous = entry.code;
        seen.insert(entry.code);
    }
    for (const auto &entry : wire::ReplyCodes()) {
        EXPECT_GT(entry.code, previous);
        EXPECT_TRUE(entry.code >= 200 && entry.code <= 425) << entry.name;
        previous = entry.code;
        seen.insert(entry.code);
    }
    EXPECT_EQ(seen.size(), wire::RequestCodes().size() + wire::ReplyCodes().size());
}

TEST(WireCodes, Names)
{
    const std::pair<int32_t, const char *> cases[] = {
        {100, "Login"},          {111, "GetProject"},      {132, "ResolveBugs"},
        {199, "Disconnect"},     {200, "Challenge"},       {250, "SecureChallenge"},
        {300, "Success"},        {411, "UnathorizedUser"}, {416, "BadDatabaseIniFile"},
        {419, "CheckinMergeFailed"},
        {425, "BugTrackingUnavailable"},
    };
    for (const auto &[code, name] : cases)
        EXPECT_STREQ(wire::NameOfCode(code), name) << code;
    for (int32_t unknown : {0, 99, 133, 198, 210, 305, 412, 415, 426})
        EXPECT_EQ(wire::NameOfCode(unknown), nullptr) << unknown;
}
