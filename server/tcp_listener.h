// Accepts connections and gives each its own thread until told to stop; at the stop every
// connection thread is joined, so no request is cut off in the middle of its transaction.
// Running out of anything (descriptors, threads, the connection cap) costs the client that
// came too many its connection, never the server its loop.
#pragma once

#include <atomic>
#include <list>
#include <memory>
#include <string>
#include <thread>

#include "memory_budget.h"
#include "request_log.h"
#include "server_config.h"
#include "store.h"

namespace tvnserver {

class TcpListener {
public:
    TcpListener(Store& store, ServerConfig& config, RequestLog& log);
    ~TcpListener();

    // Binds and listens; returns the port (the chosen one for port 0). Throws on failure.
    int Bind(const std::string& address, int port);
    // Accepts until `stopping` is set, then joins the connections.
    void Run(const std::atomic<bool>& stopping);

private:
    struct Worker {
        std::thread thread;
        std::atomic<bool> done{false};
    };
    void Reap(bool all);
    // Starts the connection's thread; false (the socket closed) when none can be made.
    bool Serve(int client, const std::atomic<bool>& stopping);

    Store& m_store;
    ServerConfig& m_config;
    RequestLog& m_log;
    MemoryBudget m_bodyMemory;
    int m_socket = -1;
    int m_nextId = 1;
    std::list<std::unique_ptr<Worker>> m_workers;
};

}  // namespace tvnserver
