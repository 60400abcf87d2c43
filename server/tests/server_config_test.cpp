#include "server_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvnserver {
namespace {

TEST(ServerConfig, DemoPasswordIsCopiedAndBlankedOnTheCommandLine) {
    std::vector<std::string> args{"tvnserver", "--db", "x.db", "--init-demo", "--demo-password",
                                  "s3cret"};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    std::string error;
    std::optional<ServerConfig> config =
        ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
    ASSERT_TRUE(config) << error;
    EXPECT_TRUE(config->demoPassword == std::string("s3cret"));
    EXPECT_EQ(std::string(argv[5]), "******");
    EXPECT_EQ(std::string(argv[2]), "x.db");
}

}  // namespace
}  // namespace tvnserver
