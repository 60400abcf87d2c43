#include "server_config.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tvnserver {

namespace {

bool ParseInt(const std::string& text, int64_t low, int64_t high, int64_t& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

// REQ:CODE, REQ:CODE:COUNT or REQ:CODE:$/path
bool ParseForcedReply(const std::string& text, ForcedReply& forced) {
    size_t first = text.find(':');
    if (first == std::string::npos) return false;
    size_t second = text.find(':', first + 1);
    int64_t request, reply;
    if (!ParseInt(text.substr(0, first), 100, 199, request) ||
        !ParseInt(text.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                      : second - first - 1),
                  200, 499, reply))
        return false;
    forced.requestCode = static_cast<int>(request);
    forced.replyCode = static_cast<int>(reply);
    if (second == std::string::npos) return true;
    std::string rest = text.substr(second + 1);
    if (!rest.empty() && rest[0] == '$') {
        forced.path = rest;
        return true;
    }
    int64_t count;
    if (!ParseInt(rest, 1, 1000000, count)) return false;
    forced.remaining = static_cast<int>(count);
    return true;
}

bool ParseCapabilities(const std::string& text, TestControls& controls) {
    controls.extendedBuild = controls.pinStatus = controls.bugTracking = false;
    if (text == "none") return true;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        std::string name = text.substr(start, end == std::string::npos ? end : end - start);
        if (name == "extended") controls.extendedBuild = true;
        else if (name == "pin") controls.pinStatus = true;
        else if (name == "bugs") controls.bugTracking = true;
        else return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::string UsageText() {
    const ServerLimits defaults;
    auto number = [](auto value) { return std::to_string(value); };
    return "usage: tvnserver --db FILE [--listen ADDRESS] [--port N] [--init-demo]\n"
           "                 [--demo-password PW] [--log-requests FILE] [--multi-checkout]\n"
           "limits (defaults in parentheses):\n"
           "                 [--max-connections N (" + number(defaults.maxConnections) + ")]\n"
           "                 [--login-timeout SECONDS (" + number(defaults.loginTimeoutSeconds) +
           ")] [--stall-timeout SECONDS (" + number(defaults.stallTimeoutSeconds) + ")]\n"
           "                 [--max-project-depth N (" + number(defaults.maxProjectDepth) + ")]\n"
           "                 [--body-memory BYTES (" + number(defaults.bodyMemory) +
           "), request bodies of all connections]\n"
           "                 [--connection-body-memory BYTES (" +
           number(defaults.connectionBodyMemory) + "), one connection's request]\n"
           "test controls:   [--force-reply REQ:CODE[:COUNT|:PATH]]... [--close-after-body REQ:N]\n"
           "                 [--byte-by-byte] [--capabilities none|extended,pin,bugs]\n"
           "                 [--challenge-version 2.0|1.0|missing|250] [--script-reply "
           "REQ:FILE]...\n"
           "--port 0 picks a free port and prints it as the first line of standard output.\n"
           "\n"
           "--script-reply REQ:FILE answers request code REQ from FILE instead of the database,\n"
           "whatever the request and even before login. FILE holds answers, used in order:\n"
           "  ANSWER once|always [close]   once: used up by one request; always: answers every\n"
           "                               later one (must be the last); close: the connection\n"
           "                               is closed after the answer\n"
           "  REPLY CODE [N|@BODYFILE]     one reply of the answer (an answer may hold several,\n"
           "                               such as 203 203 300); CODE is the code line as sent\n"
           "  Name:value                   header lines, every byte up to the LF sent as written\n"
           "                               (nothing is checked, CRs are kept)\n"
           "  (empty line)                 ends the headers\n"
           "  N raw body bytes             the body (one LF after it is skipped); @BODYFILE takes\n"
           "                               the body from that file, relative to FILE's folder\n"
           "Lines starting with # between replies are comments. \"Response-To\" and the echoed\n"
           "headers (\"Client-Cookie\", ...) are added unless the reply names them, and\n"
           "\"Content-Length\" for a body unless the reply gives its own (so it can lie).\n"
           "Example, a 419 with a chosen version and then the real server again:\n"
           "  ANSWER once\n"
           "  REPLY 419\n"
           "  Project:$/Docs\n"
           "  File:guide.txt\n"
           "  Version:7\n"
           "\n";
}

std::optional<ServerConfig> ParseCommandLine(int argc, char** argv, std::string& error) {
    ServerConfig config;
    bool haveDb = false;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = option + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        int64_t number = 0;
        if (option == "--help") {
            config.help = true;
            return config;
        } else if (option == "--db") {
            if (!value(config.dbPath)) return std::nullopt;
            haveDb = true;
        } else if (option == "--listen") {
            if (!value(config.listenAddress)) return std::nullopt;
        } else if (option == "--port") {
            if (!value(text)) return std::nullopt;
            if (!ParseInt(text, 0, 65535, number)) {
                error = "bad port: " + text;
                return std::nullopt;
            }
            config.port = static_cast<int>(number);
        } else if (option == "--init-demo") {
            config.initDemo = true;
        } else if (option == "--demo-password") {
            if (!value(text)) return std::nullopt;
            if (text.empty()) {
                error = "the demo password must not be empty";
                return std::nullopt;
            }
            config.demoPassword = text;
            // Every user can read a command line in the process list: the argument is blanked
            // as soon as it is copied, which leaves only the moment between start and here.
            std::fill(argv[i], argv[i] + std::strlen(argv[i]), '*');
        } else if (option == "--log-requests") {
            if (!value(config.logRequestsPath)) return std::nullopt;
        } else if (option == "--multi-checkout") {
            config.multiCheckout = true;
        } else if (option == "--body-memory" || option == "--connection-body-memory") {
            if (!value(text)) return std::nullopt;
            if (!ParseInt(text, 1, INT64_MAX, number)) {
                error = "bad " + option + ": " + text;
                return std::nullopt;
            }
            (option == "--body-memory" ? config.limits.bodyMemory
                                       : config.limits.connectionBodyMemory) =
                static_cast<size_t>(number);
        } else if (option == "--max-connections" || option == "--login-timeout" ||
                   option == "--stall-timeout" || option == "--max-project-depth") {
            if (!value(text)) return std::nullopt;
            if (!ParseInt(text, 1, 1000000, number)) {
                error = "bad " + option + ": " + text;
                return std::nullopt;
            }
            int& limit = option == "--max-connections" ? config.limits.maxConnections
                         : option == "--login-timeout" ? config.limits.loginTimeoutSeconds
                         : option == "--stall-timeout" ? config.limits.stallTimeoutSeconds
                                                       : config.limits.maxProjectDepth;
            limit = static_cast<int>(number);
        } else if (option == "--force-reply") {
            ForcedReply forced;
            if (!value(text)) return std::nullopt;
            if (!ParseForcedReply(text, forced)) {
                error = "bad --force-reply: " + text;
                return std::nullopt;
            }
            config.controls.forcedReplies.push_back(forced);
        } else if (option == "--script-reply") {
            if (!value(text)) return std::nullopt;
            size_t colon = text.find(':');
            int64_t request;
            if (colon == std::string::npos || !ParseInt(text.substr(0, colon), 100, 199, request)) {
                error = "bad --script-reply: " + text;
                return std::nullopt;
            }
            ReplyScript script;
            script.requestCode = static_cast<int>(request);
            std::optional<std::vector<ScriptedAnswer>> answers =
                ReadReplyScript(text.substr(colon + 1), error);
            if (!answers) {
                error = "bad --script-reply " + text + ": " + error;
                return std::nullopt;
            }
            script.answers = std::move(*answers);
            config.controls.replyScripts.push_back(std::move(script));
        } else if (option == "--close-after-body") {
            if (!value(text)) return std::nullopt;
            size_t colon = text.find(':');
            int64_t request;
            if (colon == std::string::npos || !ParseInt(text.substr(0, colon), 100, 199, request) ||
                !ParseInt(text.substr(colon + 1), 0, INT64_MAX, number)) {
                error = "bad --close-after-body: " + text;
                return std::nullopt;
            }
            config.controls.closeAfterBodyRequest = static_cast<int>(request);
            config.controls.closeAfterBodyBytes = number;
        } else if (option == "--byte-by-byte") {
            config.controls.byteByByte = true;
        } else if (option == "--capabilities") {
            if (!value(text)) return std::nullopt;
            if (!ParseCapabilities(text, config.controls)) {
                error = "bad --capabilities: " + text;
                return std::nullopt;
            }
        } else if (option == "--challenge-version") {
            if (!value(text)) return std::nullopt;
            if (text == "2.0") config.controls.challenge = ChallengeVersion::Current;
            else if (text == "1.0") config.controls.challenge = ChallengeVersion::Old;
            else if (text == "missing") config.controls.challenge = ChallengeVersion::Missing;
            else if (text == "250") config.controls.challenge = ChallengeVersion::Secure;
            else {
                error = "bad --challenge-version: " + text;
                return std::nullopt;
            }
        } else {
            error = "unknown option: " + option;
            return std::nullopt;
        }
    }
    if (!haveDb) {
        error = "--db is required";
        return std::nullopt;
    }
    return config;
}

}  // namespace tvnserver
