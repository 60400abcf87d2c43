// The databases of a server's greeting.
#include <gtest/gtest.h>

#include "database_list_body.h"

namespace {

TEST(DatabaseList, NamesByLineAliasesByPosition)
{
    const tvn::DatabaseList databases =
        tvn::ParseDatabaseList("Main\r\nTest\r\nOld\r\n\r\nignored\r\n", "a,,c");
    ASSERT_EQ(databases.size(), 3u);
    EXPECT_EQ(databases[0].first, "Main");
    EXPECT_EQ(databases[0].second, "a");
    EXPECT_EQ(databases[1].second, "Test");  // empty alias: shown by name
    EXPECT_EQ(databases[2].second, "c");
    EXPECT_EQ(tvn::ParseDatabaseList("Main\r\nhalf", "").size(), 1u);  // an unterminated tail is no name
    EXPECT_TRUE(tvn::ParseDatabaseList("", "x").empty());
}

}  // namespace
