#pragma once

#include <cstdint>
#include <string>

// The settings and server capabilities that the socket reads when it connects and sends. The
// owner fills them from the application object and updates `serverAllowsCompression` once the
// server's Challenge has been handled.
struct ServerSocketOptions {
    std::string endOfLine;                // "End-of-line"
    bool useCompression = false;          // "Use Compression"
    bool serverAllowsCompression = false; // the Challenge's "Protocol-Version" above 1.0
    bool useHttpProxy = false;            // "Use HTTP Proxy"
    std::string proxyHost;                // "Proxy"
    int proxyPort = 0;                    // "Proxy Port"

    bool UsesProxy() const { return useHttpProxy && !proxyHost.empty() && proxyPort != 0; }
};
