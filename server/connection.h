// One client connection on its own thread: the Challenge, then requests read and answered
// strictly in arrival order. Anything malformed closes this connection only; the others and
// the database are untouched. A client that does not log in within the login timeout, or
// stops sending in the middle of a request for the stall timeout, is closed as well: each
// connection holds a thread and a descriptor, which an idle crowd would otherwise use up.
#pragma once

#include <atomic>
#include <string>

#include "memory_budget.h"
#include "message.h"
#include "request_log.h"
#include "server_config.h"
#include "store.h"

namespace tvnserver {

class Connection {
public:
    Connection(int socket, int id, Store& store, ServerConfig& config, RequestLog& log,
               MemoryBudget& bodyMemory);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Serves until the client leaves, the input is malformed or `stopping` is set.
    void Run(const std::atomic<bool>& stopping);

private:
    bool Send(const Message& reply, int requestCode);
    bool SendBytes(const char* data, size_t size);
    // After a refusal: the client may still be sending the refused body, and closing with
    // unread bytes would reset the connection and could destroy the reply on its way. Reading
    // on for a bounded while lets the reply arrive.
    void DrainAndClose();

    int m_socket;
    int m_id;
    Store& m_store;
    ServerConfig& m_config;
    RequestLog& m_log;
    BodyAllowance m_allowance;
};

}  // namespace tvnserver
