#include "connection.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "request_handler.h"
#include "request_reader.h"
#include "session.h"
#include "wire_codes.h"
#include "wire_writer.h"

namespace tvnserver {

namespace {

// The head and, separately, the body, so that a test control can cut the body short.
bool Serialise(const Message& message, std::string& head) {
    WireMessage wire;
    wire.code = message.code;
    for (const auto& [name, value] : message.headers) wire.AddHeader(name, value);
    if (message.hasBody) wire.AddHeader("Content-Length", std::to_string(message.body.size()));
    std::optional<std::string> text = wire::WriteHead(wire);
    if (!text) return false;
    head = std::move(*text);
    return true;
}

}  // namespace

Connection::Connection(int socket, int id, Store& store, ServerConfig& config, RequestLog& log,
                       MemoryBudget& bodyMemory)
    : m_socket(socket),
      m_id(id),
      m_store(store),
      m_config(config),
      m_log(log),
      m_allowance(bodyMemory, config.limits.connectionBodyMemory) {
    int on = 1;
    setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

Connection::~Connection() { close(m_socket); }

bool Connection::SendBytes(const char* data, size_t size) {
    const size_t step = m_config.controls.byteByByte ? 1 : size;
    while (size > 0) {
        ssize_t sent = send(m_socket, data, std::min(step, size), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

bool Connection::Send(const Message& reply, int requestCode) {
    if (reply.verbatim) return SendBytes(reply.verbatim->data(), reply.verbatim->size());
    std::string head;
    if (!Serialise(reply, head)) {
        // Only a stored value with a line end could get here; the client gets a failure
        // instead of a broken frame.
        Message failure;
        failure.code = wire::OperationFailed;
        if (const std::string* id = reply.Get("Response-To")) failure.Add("Response-To", *id);
        if (!Serialise(failure, head)) return false;
        return SendBytes(head.data(), head.size());
    }
    const TestControls& controls = m_config.controls;
    if (controls.closeAfterBodyRequest == requestCode && requestCode != 0 && reply.hasBody &&
        !reply.body.empty()) {
        size_t cut = std::min<size_t>(reply.body.size(),
                                      static_cast<size_t>(controls.closeAfterBodyBytes));
        SendBytes(head.data(), head.size());
        SendBytes(reply.body.data(), cut);
        return false;
    }
    return SendBytes(head.data(), head.size()) &&
           SendBytes(reply.body.data(), reply.body.size());
}

void Connection::DrainAndClose() {
    constexpr auto kPatience = std::chrono::seconds(2);
    constexpr size_t kMaxDrained = size_t{64} << 20;
    shutdown(m_socket, SHUT_WR);
    const auto end = std::chrono::steady_clock::now() + kPatience;
    char buffer[65536];
    for (size_t drained = 0; drained < kMaxDrained && std::chrono::steady_clock::now() < end;) {
        pollfd entry{m_socket, POLLIN, 0};
        if (poll(&entry, 1, 100) <= 0) continue;
        ssize_t received = recv(m_socket, buffer, sizeof buffer, 0);
        if (received < 0 && errno == EINTR) continue;
        if (received <= 0) return;
        drained += static_cast<size_t>(received);
    }
}

void Connection::Run(const std::atomic<bool>& stopping) {
    using Clock = std::chrono::steady_clock;
    Session session;
    session.connectionId = m_id;
    RequestHandler handler(m_store, m_config, session);
    if (!Send(handler.Challenge(), 0)) return;

    const ServerLimits& limits = m_config.limits;
    const Clock::time_point loginDeadline =
        Clock::now() + std::chrono::seconds(limits.loginTimeoutSeconds);
    Clock::time_point lastByte = Clock::now();
    RequestReader reader(m_allowance);
    char buffer[65536];
    while (!stopping.load()) {
        const Clock::time_point now = Clock::now();
        if (!session.loggedIn && now >= loginDeadline) {
            std::fprintf(stderr, "tvnserver: connection %d: no login in time\n", m_id);
            return;
        }
        if (reader.MidRequest() &&
            now - lastByte >= std::chrono::seconds(limits.stallTimeoutSeconds)) {
            std::fprintf(stderr, "tvnserver: connection %d: request stalled\n", m_id);
            return;
        }
        pollfd entry{m_socket, POLLIN, 0};
        int ready = poll(&entry, 1, 200);
        if (ready < 0 && errno != EINTR) return;
        if (ready <= 0) continue;
        ssize_t received = recv(m_socket, buffer, sizeof buffer, 0);
        if (received < 0 && errno == EINTR) continue;
        if (received <= 0) return;
        lastByte = Clock::now();
        const size_t size = static_cast<size_t>(received);
        for (size_t offset = 0; offset < size;) {
            reader.KeepBodies(session.loggedIn);
            RequestReader::Step step = reader.Parse(buffer + offset, size - offset);
            offset += step.consumed;
            if (step.status == RequestReader::Status::Failed ||
                step.status == RequestReader::Status::Refused) {
                std::fprintf(stderr, "tvnserver: connection %d: %s\n", m_id,
                             reader.Error().c_str());
                if (step.status == RequestReader::Status::Failed) return;
                Message request = reader.Take();
                if (Send(handler.Refusal(request, reader.Error()), request.code)) DrainAndClose();
                return;
            }
            if (step.status != RequestReader::Status::Complete) {
                if (step.consumed == 0) break;
                continue;
            }
            Message request = reader.Take();
            m_log.Write(m_id, request);
            RequestHandler::Outcome outcome = handler.Handle(request);
            for (const Message& reply : outcome.replies)
                if (!Send(reply, request.code)) return;
            // The body has been handled: its memory is free for the next request.
            m_allowance.GiveAll();
            if (outcome.close) return;
        }
    }
}

}  // namespace tvnserver
