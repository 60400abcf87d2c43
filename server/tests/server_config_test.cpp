#include "server_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvnserver {
namespace {

std::optional<ServerConfig> Parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), {"tvnserver", "--db", "x.db"});
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(ServerConfig, CapabilitiesNameTheLoginHeadersToSend) {
    std::string error;
    std::optional<ServerConfig> config = Parse({"--capabilities", "extended,bugs"}, error);
    ASSERT_TRUE(config) << error;
    EXPECT_TRUE(config->controls.extendedBuild);
    EXPECT_FALSE(config->controls.pinStatus);
    EXPECT_TRUE(config->controls.bugTracking);
    EXPECT_FALSE(Parse({"--capabilities", "extended,unknown"}, error));
    EXPECT_EQ(error, "bad --capabilities: extended,unknown");
}

TEST(ServerConfig, LimitsTakePositiveNumbersOnly) {
    std::string error;
    std::optional<ServerConfig> config =
        Parse({"--max-connections", "7", "--login-timeout", "9", "--stall-timeout", "3",
               "--max-project-depth", "12", "--body-memory", "1000", "--connection-body-memory",
               "100"},
              error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->limits.maxConnections, 7);
    EXPECT_EQ(config->limits.loginTimeoutSeconds, 9);
    EXPECT_EQ(config->limits.stallTimeoutSeconds, 3);
    EXPECT_EQ(config->limits.maxProjectDepth, 12);
    EXPECT_EQ(config->limits.bodyMemory, 1000u);
    EXPECT_EQ(config->limits.connectionBodyMemory, 100u);
    for (const char* bad : {"0", "-1", "x", ""}) {
        EXPECT_FALSE(Parse({"--max-connections", bad}, error)) << bad;
        EXPECT_EQ(error, std::string("bad --max-connections: ") + bad);
    }
}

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
