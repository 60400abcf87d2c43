// A scripted server for tests of how clients face a hostile or broken peer: it listens on
// 127.0.0.1, sends a Challenge, accepts any login, and answers every further request with
// whatever bytes the test's script returns for it: chosen names, sizes (declared lengths that
// lie), bodies, or nothing at all. Plain POSIX sockets and threads, no Qt and no test framework,
// so that the tests of every client can use it.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tvntest {

using PeerHeaders = std::vector<std::pair<std::string, std::string>>;

// One request as the peer read it.
struct PeerRequest {
    int code = 0;
    std::string head;  // the code line and header lines, with the closing empty line
    std::string body;
    // The value of the first header of that name (exact case), or "" when absent.
    std::string Header(const std::string& name) const;
};

// How a connection goes on after an answer.
enum class PeerEnd {
    KeepServing,  // read the next request
    StopSending,  // shut the sending side (the client reads the end of the stream), keep reading
    Close,        // close the connection at once
};

// What the peer does for one request: send `bytes`, call `then` (to wait for something, or to
// kill the client in the middle of a reply), then go on as `end` says.
struct PeerAnswer {
    PeerAnswer(std::string bytes = {}, PeerEnd end = PeerEnd::KeepServing,
               std::function<void()> then = {})
        : bytes(std::move(bytes)), end(end), then(std::move(then))
    {
    }

    std::string bytes;
    PeerEnd end;
    std::function<void()> then;
};

using PeerScript = std::function<PeerAnswer(const PeerRequest&)>;

struct HostileServerOptions {
    // The Challenge, sent first on every connection.
    std::string challenge = "200\r\nProtocol-Version:2.0\r\nContent-Length:6\r\n\r\nMain\r\n";
    // The answer to the login request (100).
    std::string login_answer = "300\r\n\r\n";
};

class HostileServer {
public:
    explicit HostileServer(PeerScript script, HostileServerOptions options = {});
    ~HostileServer();
    HostileServer(const HostileServer&) = delete;
    HostileServer& operator=(const HostileServer&) = delete;

    int Port() const { return m_port; }
    // Every request read so far, the logins and disconnects included, in order of arrival.
    std::vector<PeerRequest> Requests() const;
    // Stops listening and waits for the connections to end.
    void Stop();

private:
    void Accept();
    void Serve(int socket);

    PeerScript m_script;
    HostileServerOptions m_options;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::vector<PeerRequest> m_requests;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};

// A message as the protocol frames it: the code line, the headers in order, "Content-Length"
// with the body's size unless the headers carry one of their own (a lie, for instance), the empty
// line and the body.
std::string PeerMessage(int code, const PeerHeaders& headers, const std::string& body = {});

// A FileList body: five lines per name (name, version 1, an unread line, a date, nobody).
std::string FileListBody(const std::vector<std::string>& names);

// A ProjectTree body: the listed project, then its sub-projects given as lines of the protocol's
// form (each a name; an empty line ends a level), then the end of the top level.
std::string ProjectTreeBody(const std::string& project, const std::vector<std::string>& lines);

// Every regular file and folder under `root`, relative to it, sorted: what a run left on disk.
std::vector<std::string> ListTree(const std::string& root);

}  // namespace tvntest
