#include "hostile_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace tvntest {
namespace {

constexpr int kLogin = 100;
constexpr int kDisconnect = 199;

bool ReadByte(int socket, char& c)
{
    for (;;) {
        const ssize_t n = recv(socket, &c, 1, 0);
        if (n == 1)
            return true;
        if (n < 0 && errno == EINTR)
            continue;
        return false;
    }
}

void SendAll(int socket, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

// Reads one request; false when the connection ended first.
bool ReadRequest(int socket, PeerRequest& request)
{
    request = {};
    char c = 0;
    while (!request.head.ends_with("\r\n\r\n")) {
        if (!ReadByte(socket, c))
            return false;
        request.head += c;
    }
    request.code = std::atoi(request.head.c_str());
    const std::string length = request.Header("Content-Length");
    for (long long left = length.empty() ? 0 : std::atoll(length.c_str()); left > 0; --left) {
        if (!ReadByte(socket, c))
            return false;
        request.body += c;
    }
    return true;
}

}  // namespace

std::string PeerRequest::Header(const std::string& name) const
{
    const std::string key = "\r\n" + name + ":";
    const std::size_t at = head.find(key);
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + key.size();
    return head.substr(start, head.find("\r\n", start) - start);
}

HostileServer::HostileServer(PeerScript script, HostileServerOptions options)
    : m_script(std::move(script)), m_options(std::move(options))
{
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(m_listener, 16) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
        pipe(m_wake) != 0)
        throw std::runtime_error("hostile server: cannot listen on 127.0.0.1");
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { Accept(); });
}

HostileServer::~HostileServer()
{
    Stop();
}

void HostileServer::Stop()
{
    if (m_acceptor.joinable()) {
        const char stop = 's';
        (void)!write(m_wake[1], &stop, 1);
        m_acceptor.join();
    }
    for (std::thread& connection : m_connections)
        if (connection.joinable())
            connection.join();
    for (int* fd : {&m_listener, &m_wake[0], &m_wake[1]})
        if (*fd >= 0) {
            close(*fd);
            *fd = -1;
        }
}

std::vector<PeerRequest> HostileServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void HostileServer::Accept()
{
    for (;;) {
        pollfd waits[2] = {{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (poll(waits, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (waits[1].revents)
            return;
        const int s = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (s >= 0)
            m_connections.emplace_back([this, s] { Serve(s); });
    }
}

void HostileServer::Serve(int s)
{
    SendAll(s, m_options.challenge);
    PeerRequest request;
    // A client that is gone, or a disconnect request, ends the connection.
    while (ReadRequest(s, request)) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(request);
        }
        if (request.code == kDisconnect)
            break;
        if (request.code == kLogin) {
            SendAll(s, m_options.login_answer);
            continue;
        }
        PeerAnswer answer = m_script(request);
        SendAll(s, answer.bytes);
        if (answer.then)
            answer.then();
        if (answer.end == PeerEnd::Close)
            break;
        if (answer.end == PeerEnd::StopSending)
            shutdown(s, SHUT_WR);
    }
    close(s);
}

std::string PeerMessage(int code, const PeerHeaders& headers, const std::string& body)
{
    std::string message = std::to_string(code) + "\r\n";
    bool length = false;
    for (const auto& [name, value] : headers) {
        message += name + ":" + value + "\r\n";
        length = length || name == "Content-Length";
    }
    if (!length)
        message += "Content-Length:" + std::to_string(body.size()) + "\r\n";
    return message + "\r\n" + body;
}

std::string FileListBody(const std::vector<std::string>& names)
{
    std::string body;
    for (const std::string& name : names)
        body += name + "\r\n1\r\n\r\n01/02/2026 10:00\r\n\r\n";
    return body;
}

std::string ProjectTreeBody(const std::string& project, const std::vector<std::string>& lines)
{
    std::string body = project + "\r\n";
    for (const std::string& line : lines)
        body += line + "\r\n";
    return body + "\r\n";
}

std::vector<std::string> ListTree(const std::string& root)
{
    namespace fs = std::filesystem;
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        entries.push_back(fs::relative(entry.path(), root).string() +
                          (entry.is_directory() ? "/" : ""));
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace tvntest
