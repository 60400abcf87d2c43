// One client connection on its own thread: the Challenge, then requests read with the wire
// reader and answered strictly in arrival order. Anything malformed closes this connection
// only; the others and the database are untouched.
#pragma once

#include <atomic>
#include <string>

#include "message.h"
#include "request_log.h"
#include "server_config.h"
#include "store.h"

namespace tvnserver {

class Connection {
public:
    // A client may send at most this many header lines in one request.
    static constexpr int kMaxHeaders = 512;

    Connection(int socket, int id, Store& store, ServerConfig& config, RequestLog& log);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Serves until the client leaves, the input is malformed or `stopping` is set.
    void Run(const std::atomic<bool>& stopping);

private:
    bool Send(const Message& reply, int requestCode);
    bool SendBytes(const char* data, size_t size);

    int m_socket;
    int m_id;
    Store& m_store;
    ServerConfig& m_config;
    RequestLog& m_log;
};

}  // namespace tvnserver
