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
    // The old spelling of the first capability is gone.
    EXPECT_FALSE(Parse({"--capabilities", "vss6"}, error));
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
