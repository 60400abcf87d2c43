#include "wire_test_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "request_body.h"
#include "wire_reader.h"
#include "wire_writer.h"

namespace tvntest {

namespace {

// A guard against a test that would otherwise hang on a server that never answers; it is
// not a measure of speed.
constexpr int kReadPatienceMs = 30000;

}  // namespace

struct WireTestClient::ReaderHolder {
    WireReader reader{InflateTrigger::UseCompressionHeader};
};

WireTestClient::WireTestClient(int port) : m_reader(std::make_unique<ReaderHolder>()) {
    m_socket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &where.sin_addr);
    if (m_socket < 0 || connect(m_socket, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0)
        throw std::runtime_error("cannot connect to the test server");
    m_challenge = Read();
    if (!m_challenge) throw std::runtime_error("no Challenge: " + m_error);
}

WireTestClient::~WireTestClient() {
    if (m_socket >= 0) close(m_socket);
}

std::unique_ptr<WireMessage> WireTestClient::Read() {
    WireReader& reader = m_reader->reader;
    for (;;) {
        while (!m_buffered.empty()) {
            WireReader::Step step = reader.Parse(m_buffered.data(), m_buffered.size());
            m_buffered.erase(0, step.consumed);
            if (step.status == WireReader::Status::Failed) {
                m_error = reader.Error();
                return nullptr;
            }
            if (step.status == WireReader::Status::Complete) return reader.TakeMessage();
            if (step.consumed == 0) break;
        }
        pollfd entry{m_socket, POLLIN, 0};
        if (poll(&entry, 1, kReadPatienceMs) <= 0) {
            m_error = "no reply";
            return nullptr;
        }
        char buffer[65536];
        ssize_t received = recv(m_socket, buffer, sizeof buffer, 0);
        if (received < 0 && errno == EINTR) continue;
        if (received <= 0) {
            m_error = "connection closed";
            return nullptr;
        }
        m_buffered.append(buffer, static_cast<size_t>(received));
    }
}

void WireTestClient::SendRaw(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t sent = send(m_socket, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent <= 0) {
            if (sent < 0 && errno == EINTR) continue;
            return;  // the server closed; the next Read tells the test
        }
        done += static_cast<size_t>(sent);
    }
}

void WireTestClient::Send(int code, const Headers& headers, const std::string& body,
                          bool compress, bool withId) {
    WireMessage request;
    request.code = code;
    for (const auto& [name, value] : headers) request.AddHeader(name, value);
    if (withId) request.AddHeader("Message-ID", std::to_string(m_nextId++));
    if (!body.empty())
        wire::AttachRequestBody(request, body,
                                compress ? wire::BodyEncoding::Compressed : wire::BodyEncoding::Plain);
    std::optional<std::string> bytes = wire::WriteMessage(request);
    if (!bytes) throw std::runtime_error("unwritable test request");
    SendRaw(*bytes);
}

std::unique_ptr<WireMessage> WireTestClient::Call(int code, const Headers& headers,
                                                  const std::string& body, bool compress) {
    Send(code, headers, body, compress);
    return Read();
}

std::vector<std::unique_ptr<WireMessage>> WireTestClient::Sequence(int code,
                                                                   const Headers& headers) {
    Send(code, headers);
    std::vector<std::unique_ptr<WireMessage>> replies;
    for (;;) {
        std::unique_ptr<WireMessage> reply = Read();
        if (!reply) break;
        const bool more = reply->code == 203 || reply->code == 304;
        replies.push_back(std::move(reply));
        if (!more) break;
    }
    return replies;
}

std::unique_ptr<WireMessage> WireTestClient::Login(const std::string& user,
                                                   const std::string& password,
                                                   const std::string& database) {
    return Call(100, {{"Protocol-Version", "2.0"},
                      {"Database", database},
                      {"Username", user},
                      {"Password", password}});
}

bool WireTestClient::PeerClosed() {
    pollfd entry{m_socket, POLLIN, 0};
    if (poll(&entry, 1, kReadPatienceMs) <= 0) return false;
    char c;
    return recv(m_socket, &c, 1, MSG_PEEK) == 0;
}

std::string BodyOf(const WireMessage& message) { return std::string(message.Body()); }

std::string HeaderOf(const WireMessage& message, const std::string& name) {
    const std::string* value = message.GetHeader(name);
    return value ? *value : "<missing>";
}

std::vector<std::string> BodyLines(const WireMessage& message) {
    std::vector<std::string> lines;
    std::string body = BodyOf(message);
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(body.substr(start));
            break;
        }
        lines.push_back(body.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace tvntest
