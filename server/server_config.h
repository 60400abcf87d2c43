// What the command line sets: where to listen, which database file, and the test controls
// that client tests use to provoke replies a healthy server never sends. Every control is off
// unless named on the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reply_script.h"

namespace tvnserver {

struct ForcedReply {
    int requestCode = 0;
    int replyCode = 0;
    int remaining = -1;  // -1: every time
    std::string path;    // empty: every path
};

enum class ChallengeVersion { Current, Old, Missing, Secure };

struct TestControls {
    std::vector<ForcedReply> forcedReplies;
    std::vector<ReplyScript> replyScripts;
    int closeAfterBodyRequest = 0;  // request code whose reply body is cut short, 0 none
    int64_t closeAfterBodyBytes = 0;
    bool byteByByte = false;
    bool extendedBuild = true;
    bool pinStatus = true;
    bool bugTracking = true;
    ChallengeVersion challenge = ChallengeVersion::Current;
};

struct ServerConfig {
    bool help = false;  // only print the usage text
    std::string dbPath;
    std::string listenAddress = "127.0.0.1";
    int port = 8877;
    bool initDemo = false;
    std::optional<std::string> demoPassword;
    std::string logRequestsPath;
    bool multiCheckout = false;
    TestControls controls;
};

// Parses argv; on a usage error returns nullopt with the reason in `error`. The value of
// --demo-password is overwritten in argv once copied.
std::optional<ServerConfig> ParseCommandLine(int argc, char** argv, std::string& error);
const char* UsageText();

}  // namespace tvnserver
