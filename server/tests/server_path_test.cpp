#include "server_path.h"

#include <gtest/gtest.h>

namespace tvnserver {
namespace {

TEST(ServerPath, SpellingsOfOneProjectNormaliseAlike) {
    struct Case {
        const char* text;
        const char* normalised;
    } cases[] = {
        {"$", "$/"},          {"$/", "$/"},          {"$//", "$/"},
        {"$//x", "$/x"},      {"$/a/b/", "$/a/b"},   {"$/a\\b\\", "$/a/b"},
        {"$/a//b", "$/a/b"},
    };
    for (const Case& c : cases) {
        auto components = SplitServerPath(c.text);
        ASSERT_TRUE(components) << c.text;
        EXPECT_EQ(JoinServerPath(*components), c.normalised) << c.text;
    }
}

TEST(ServerPath, RefusesWhatIsNoServerPath) {
    for (const char* text : {"", "a/b", "$a", "$/a/../b", "$/./x", "$/a\x01"})
        EXPECT_FALSE(SplitServerPath(text)) << text;
}

TEST(ServerPath, ChildOfRootHasOneSlash) {
    EXPECT_EQ(ChildPath("$/", "x"), "$/x");
    EXPECT_EQ(ChildPath("$/a", "x"), "$/a/x");
}

}  // namespace
}  // namespace tvnserver
