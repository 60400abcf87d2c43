#include "platform/safe_join.h"

#include <gtest/gtest.h>

namespace {

TEST(SafeJoin, AcceptsOneComponentAndRefusesEverythingElse) {
  struct Case {
    std::string name;
    bool safe;
  } cases[] = {
      {"file.txt", true},   {"..hidden", true},    {"a b", true},       {"$x", true},
      {"\xe4\xb8\xad.txt", true},
      {"", false},          {".", false},          {"..", false},       {"../x", false},
      {"a/b", false},       {"a\\b", false},       {"/abs", false},     {"a\rb", false},
      {"a\nb", false},      {std::string("a\0b", 3), false},          {"a\x7f", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::IsSafeComponent(c.name), c.safe) << c.name;
    EXPECT_EQ(platform::SafeJoin("/w", c.name).has_value(), c.safe) << c.name;
  }
}

TEST(SafeJoin, JoinsWithOneSlash) {
  EXPECT_EQ(platform::SafeJoin("/w", "f").value(), "/w/f");
  EXPECT_EQ(platform::SafeJoin("/w/", "f").value(), "/w/f");
  EXPECT_EQ(platform::SafeJoin("/", "f").value(), "/f");
  EXPECT_FALSE(platform::SafeJoin("", "f").has_value());
}

}  // namespace
