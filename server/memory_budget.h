// Bytes of request bodies held in memory: a limit for the whole server and, below it, an
// allowance per connection. Without them a client could make the server hold whatever it
// announces ("Content-Length", "Original-Size") on as many connections as it opens.
#pragma once

#include <atomic>
#include <cstddef>

namespace tvnserver {

class MemoryBudget {
public:
    explicit MemoryBudget(size_t limit) : m_limit(limit) {}
    // False, and nothing taken, when the bytes do not fit.
    bool Take(size_t bytes);
    void Give(size_t bytes);
    size_t Used() const { return m_used.load(); }

private:
    const size_t m_limit;
    std::atomic<size_t> m_used{0};
};

// One connection's share: at most `limit` bytes at once, each also taken from the server's
// budget. Whatever is still taken goes back when the allowance goes.
class BodyAllowance {
public:
    BodyAllowance(MemoryBudget& server, size_t limit) : m_server(server), m_limit(limit) {}
    ~BodyAllowance() { GiveAll(); }
    BodyAllowance(const BodyAllowance&) = delete;
    BodyAllowance& operator=(const BodyAllowance&) = delete;

    bool Take(size_t bytes);
    void Give(size_t bytes);
    void GiveAll() { Give(m_taken); }
    size_t Available() const { return m_limit - m_taken; }

private:
    MemoryBudget& m_server;
    const size_t m_limit;
    size_t m_taken = 0;
};

}  // namespace tvnserver
