#include <gtest/gtest.h>

#include "reply_lists_body.h"

namespace {

TEST(ReplyLists, CountsAreNeverNegativeOrGarbage) {
  const std::string values[] = {"3", "-2", "x", "", "2x"};
  const int expected[] = {3, 0, 0, 0, 2};
  for (size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(tvn::ReadCount(&values[i]), expected[i]) << values[i];
  EXPECT_EQ(tvn::ReadCount(nullptr), 0);
}

TEST(ReplyLists, CountLargerThanBodyStopsAtItsEnd) {
  tvn::ListBodyReader reader("$old\r\na.txt\r\n");
  const std::vector<std::string> lines = reader.ReadLines(1000000);
  EXPECT_EQ(lines, (std::vector<std::string>{"$old", "a.txt"}));
}

TEST(ReplyLists, FilePropertiesCheckoutsThenLinks) {
  const std::string body =
      "ann\r\n3\r\n01/02/2025 09:30\r\n$/p\r\nworking\r\n"
      "bob\r\n2\r\n01/03/2025 10:00\r\n$/q\r\nmine\r\n"
      "$/shared/one\r\n";
  const tvn::FileProperties properties = tvn::ParseFilePropertiesBody(body, 2, 5);
  ASSERT_EQ(properties.checkouts.size(), 2u);
  EXPECT_EQ(properties.checkouts[1].user, "bob");
  EXPECT_EQ(properties.checkouts[1].version, 2);
  EXPECT_TRUE(properties.checkouts[1].date.has_value());
  EXPECT_EQ(properties.checkouts[0].comment, "working");
  EXPECT_EQ(properties.links, (std::vector<std::string>{"$/shared/one"}));
  // Announced check-outs that the body does not hold are not invented.
  EXPECT_EQ(tvn::ParseFilePropertiesBody("", 4, 4).checkouts.size(), 0u);
}

TEST(ReplyLists, SearchResultPairs) {
  const auto hits = tvn::ParseSearchResultsBody("a.c\r\n$//p\r\nb.c\r\n$/q\r\nlone\r\n");
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].project, "$/p");
  EXPECT_EQ(hits[0].file, "a.c");
  EXPECT_EQ(hits[1].project, "$/q");
  EXPECT_TRUE(tvn::ParseSearchResultsBody("only-a-name\r\n").empty());
}

TEST(ReplyLists, BugRecordsOfFifteenLinesAssigneeBeforeReporter) {
  std::string body;
  for (int i = 1; i <= 15; ++i)
    body += "f" + std::to_string(i) + "\r\n";
  body += "7\r\ncut\r\n";
  const auto bugs = tvn::ParseBugListBody(body);
  ASSERT_EQ(bugs.size(), 1u);
  EXPECT_EQ(bugs[0].id, "f1");
  EXPECT_EQ(bugs[0].milestone, "f9");
  EXPECT_EQ(bugs[0].assignee, "f11");
  EXPECT_EQ(bugs[0].reporter, "f12");
  EXPECT_EQ(bugs[0].timeEstimate, "f15");
}

}  // namespace
