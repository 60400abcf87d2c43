// A small blocking client on the wire library for end-to-end tests: it sends requests with
// "Message-ID" like the graphical client and reads replies with the client-side reader, so
// compressed replies arrive inflated.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "wire_message.h"

namespace tvntest {

using Headers = std::vector<std::pair<std::string, std::string>>;

class WireTestClient {
public:
    // Connects to 127.0.0.1:port and reads the Challenge (see Challenge()).
    explicit WireTestClient(int port);
    ~WireTestClient();
    WireTestClient(const WireTestClient&) = delete;
    WireTestClient& operator=(const WireTestClient&) = delete;

    const WireMessage& Challenge() const { return *m_challenge; }

    // The next message; null when the server closed the connection (or sent something the
    // reader refuses, see LastError) or nothing came for a long while.
    std::unique_ptr<WireMessage> Read();
    const std::string& LastError() const { return m_error; }

    void SendRaw(const std::string& bytes);
    // Sends a request: the headers in order, then "Message-ID" unless `withId` is false,
    // then "Content-Length" for a body (compressed with "Original-Size" when asked).
    void Send(int code, const Headers& headers, const std::string& body = {},
              bool compress = false, bool withId = true);
    // Sends and reads one reply.
    std::unique_ptr<WireMessage> Call(int code, const Headers& headers,
                                      const std::string& body = {}, bool compress = false);
    // Sends and reads replies until one that is not 203 or 304 (that one is the last).
    std::vector<std::unique_ptr<WireMessage>> Sequence(int code, const Headers& headers);

    // Logs in; the reply (300 or an error).
    std::unique_ptr<WireMessage> Login(const std::string& user, const std::string& password,
                                       const std::string& database = "Main");
    // True when the server has closed the connection (reads end of stream).
    bool PeerClosed();

    int LastMessageId() const { return m_nextId - 1; }

private:
    int m_socket = -1;
    int m_nextId = 0;
    std::string m_error;
    std::string m_buffered;
    std::unique_ptr<WireMessage> m_challenge;
    struct ReaderHolder;
    std::unique_ptr<ReaderHolder> m_reader;
};

// The body as a string.
std::string BodyOf(const WireMessage& message);
// The value of the first header of that name, or "<missing>".
std::string HeaderOf(const WireMessage& message, const std::string& name);
// Lines of a body split at CR LF (the last empty piece dropped).
std::vector<std::string> BodyLines(const WireMessage& message);

}  // namespace tvntest
