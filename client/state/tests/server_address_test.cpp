#include "server_address.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerAddress, NormalisationAndFolderKeys) {
  struct Case {
    const char* host;
    const char* normalised;
    const char* key;
  } cases[] = {
      {"192.168.1.20", "192168001020", "192168001020"},
      {"10.0.0.5", "010000000005", "010000000005"},
      {"1234.1.1.1", "1234.1.1.1", "1234"},
      {"Build.Example.COM", "Build.Example.COM", "build"},
      {"build", "build", "build"},
      {"1.2", "001002", "001002"},
      {"1.2.3.4.5", "001002003004", "001002003004"},
      {"1..2", "1..2", "1"},
      {"::1", "::1", "%3A%3A1"},
      {"a%b", "a%b", "a%25b"},
      {".hidden", ".hidden", ".hidden"},
      {"..", "..", nullptr},
      {".", ".", nullptr},
      {"", "", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tvn::NormalizeIpAddress(c.host), c.normalised) << c.host;
    auto key = tvn::ServerFolderKey(c.host);
    if (c.key)
      EXPECT_EQ(key.value_or("(none)"), c.key) << c.host;
    else
      EXPECT_FALSE(key.has_value()) << c.host;
  }
}

}  // namespace
