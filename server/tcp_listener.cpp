#include "tcp_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "connection.h"

namespace tvnserver {

namespace {

// Descriptors kept free for the connections already open: SQLite opens files while it works,
// and a process that has none left cannot even report why a request failed.
constexpr rlim_t kSpareDescriptors = 16;

// Descriptors are handed out lowest first, so every one below `fd` is in use: the number
// says how close the process is to its limit.
bool LeavesSpareDescriptors(int fd) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
    return static_cast<rlim_t>(fd) + kSpareDescriptors < limit.rlim_cur;
}

}  // namespace

TcpListener::TcpListener(Store& store, ServerConfig& config, RequestLog& log)
    : m_store(store), m_config(config), m_log(log), m_bodyMemory(config.limits.bodyMemory) {}

TcpListener::~TcpListener() {
    Reap(true);
    if (m_socket >= 0) close(m_socket);
}

int TcpListener::Bind(const std::string& address, int port) {
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1)
        throw std::runtime_error("not an IPv4 address: " + address);
    m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0) throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
    int on = 1;
    setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(m_socket, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
        listen(m_socket, 64) != 0)
        throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(port) +
                                 ": " + std::strerror(errno));
    socklen_t length = sizeof where;
    getsockname(m_socket, reinterpret_cast<sockaddr*>(&where), &length);
    return ntohs(where.sin_port);
}

void TcpListener::Reap(bool all) {
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (all || (*it)->done.load()) {
            (*it)->thread.join();
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
}

bool TcpListener::Serve(int client, const std::atomic<bool>& stopping) {
    auto worker = std::make_unique<Worker>();
    Worker* raw = worker.get();
    int id = m_nextId++;
    try {
        raw->thread = std::thread([this, client, id, raw, &stopping] {
            try {
                Connection connection(client, id, m_store, m_config, m_log, m_bodyMemory);
                connection.Run(stopping);
            } catch (const std::exception& error) {
                // Memory that runs out in one connection ends that connection, not the server.
                std::fprintf(stderr, "tvnserver: connection %d: %s\n", id, error.what());
            }
            raw->done.store(true);
        });
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "tvnserver: no thread for connection %d: %s\n", id, error.what());
        close(client);
        return false;
    }
    m_workers.push_back(std::move(worker));
    return true;
}

void TcpListener::Run(const std::atomic<bool>& stopping) {
    // After a failure that only time can mend (no descriptor, no thread), the loop waits this
    // long before it accepts again instead of spinning on a listening socket that stays ready.
    constexpr int kBackOffMs = 100;
    while (!stopping.load()) {
        pollfd entry{m_socket, POLLIN, 0};
        int ready = poll(&entry, 1, 200);
        Reap(false);
        if (ready <= 0) continue;
        int client = accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                std::this_thread::sleep_for(std::chrono::milliseconds(kBackOffMs));
            continue;
        }
        if (!LeavesSpareDescriptors(client)) {
            std::fprintf(stderr, "tvnserver: connection refused: too few descriptors left\n");
            close(client);
            continue;
        }
        if (m_workers.size() >= static_cast<size_t>(m_config.limits.maxConnections)) {
            // Closed at once rather than left in the queue: the client learns now that it has
            // to come back later.
            std::fprintf(stderr, "tvnserver: connection refused: %d connections open\n",
                         m_config.limits.maxConnections);
            close(client);
            continue;
        }
        if (!Serve(client, stopping))
            std::this_thread::sleep_for(std::chrono::milliseconds(kBackOffMs));
    }
    Reap(true);
}

}  // namespace tvnserver
