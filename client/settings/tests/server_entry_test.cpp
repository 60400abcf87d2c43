#include "server_entry.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

struct ParseCase
{
    const char *text;
    const char *host, *port, *userName, *database, *password;
};

TEST(CServerEntry, ParseTextSkipsEmptyTokensAtEitherSeparator)
{
    const ParseCase cases[] = {
        {"h|2000|alice|Main", "h", "2000", "alice", "Main", ""},
        // An empty port field shifts the later tokens forward.
        {"h||alice|Main", "h", "alice", "Main", "", ""},
        {"h|2000|alice|Main;pw", "h", "2000", "alice", "Main", "pw"},
        {"|;h;;2000||alice|Main|", "h", "2000", "alice", "Main", ""},
        {"h|2000", "h", "2000", "", "", ""},
        {"", "", "", "", "", ""},
        {"a|b|c|d|e|f", "a", "b", "c", "d", "e"},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.text);
        const CServerEntry entry = CServerEntry::ParseText(c.text);
        EXPECT_EQ(entry.GetHost(), c.host);
        EXPECT_EQ(entry.GetPort(), c.port);
        EXPECT_EQ(entry.GetUserName(), c.userName);
        EXPECT_EQ(entry.GetDatabase(), c.database);
        EXPECT_TRUE(entry.GetPassword() == c.password) << "password field differs";
    }
}

TEST(CServerEntry, TextFormNeverCarriesThePasswordAndReadsBack)
{
    CServerEntry entry;
    entry.SetHost("tvn.example");
    entry.SetPortNumber(2000);
    entry.SetUserName("alice");
    entry.SetDatabase("Main");
    entry.SetPassword("hunter2");
    EXPECT_EQ(entry.ToText(), "tvn.example|2000|alice|Main");
    const CServerEntry back = CServerEntry::ParseText(entry.ToText());
    EXPECT_EQ(back.ToText(), entry.ToText());
    EXPECT_TRUE(back.GetPassword().empty());
}

TEST(CServerEntry, CompleteNeedsHostPortDatabaseAndUserButNoPassword)
{
    EXPECT_TRUE(CServerEntry::ParseText("h|1|u|d").IsComplete());
    EXPECT_FALSE(CServerEntry::ParseText("h|1|u").IsComplete());  // no database
    CServerEntry noUser = CServerEntry::ParseText("h|1|u|d");
    noUser.SetUserName("");
    EXPECT_FALSE(noUser.IsComplete());
    EXPECT_FALSE(CServerEntry().IsComplete());
}

TEST(CServerEntry, PortNumberReadsLikeAtoiWithoutOverflow)
{
    const std::pair<const char *, int> cases[] = {
        {"2000", 2000}, {"", 0}, {"abc", 0}, {" 12x", 12}, {"-5", -5}, {"99999999999", INT_MAX}};
    for (const auto &[text, number] : cases) {
        CServerEntry entry;
        entry.SetPort(text);
        EXPECT_EQ(entry.GetPortNumber(), number) << text;
    }
}

}  // namespace
