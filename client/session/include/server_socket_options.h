#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The settings and server capabilities that the socket works with.
struct ServerSocketOptions {
    std::string endOfLine;                // "End-of-line"
    bool useCompression = false;          // "Use Compression"
    bool serverAllowsCompression = false; // the Challenge's "Protocol-Version" above 1.0
    bool useHttpProxy = false;            // "Use HTTP Proxy"
    std::string proxyHost;                // "Proxy"
    int proxyPort = 0;                    // "Proxy Port"

    bool UsesProxy() const { return useHttpProxy && !proxyHost.empty() && proxyPort != 0; }
    // Request bodies are compressed and requests marked with "Use-Compression".
    bool CompressesBodies() const { return useCompression && serverAllowsCompression; }
};

// Where the socket takes its options from, asked again when it connects and at every send: the
// Challenge of each new connection decides about compression, and a setting changed on an option
// page applies to the next request, so a copy made when the socket was created would be stale.
using ServerSocketOptionsSource = std::function<ServerSocketOptions()>;
