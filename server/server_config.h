// What the command line sets: where to listen, which database file, and the test controls
// that client tests use to provoke replies a healthy server never sends. Every control is off
// unless named on the command line.
#pragma once

#include <cstddef>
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

// What one client may cost the server. The defaults let every request the protocol allows
// through (a body and its inflated form of up to 256 MiB each) and stop a crowd of them.
struct ServerLimits {
    size_t bodyMemory = size_t{1} << 30;                // all connections together
    size_t connectionBodyMemory = (size_t{520}) << 20;  // one request of one connection
    int maxConnections = 256;
    int loginTimeoutSeconds = 300;  // a person types the password after the connect
    int stallTimeoutSeconds = 60;   // no byte of a request that has begun
    // Far beyond any real tree, low enough that a walk over the whole depth stays cheap.
    int maxProjectDepth = 2000;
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
    ServerLimits limits;
    TestControls controls;
};

// Parses argv; on a usage error returns nullopt with the reason in `error`. The value of
// --demo-password is overwritten in argv once copied.
std::optional<ServerConfig> ParseCommandLine(int argc, char** argv, std::string& error);
std::string UsageText();

}  // namespace tvnserver
