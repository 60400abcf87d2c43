#pragma once

#include <cstdint>
#include <deque>
#include <string>

class ServerSocketOwner;

// Upload progress of the queued requests that carry a body: logs the file whose bytes start to
// leave and drives the progress bar from the bytes the socket reports sent.
class SendProgressQueue
{
public:
    explicit SendProgressQueue(ServerSocketOwner &owner) : m_owner(owner) {}

    // `end` is the byte count of the whole message, head text and body.
    void Add(int64_t end, std::string path, int32_t code);
    void Advance(int64_t bytes);
    bool IsEmpty() const { return m_entries.empty(); }

private:
    struct SendProgressEntry {
        int64_t end;
        std::string path;
        int32_t code;
    };

    void LogHead();

    ServerSocketOwner &m_owner;
    std::deque<SendProgressEntry> m_entries;
    int64_t m_sent = 0;
    // Whether the head entry has been announced; a counter of 0 cannot tell, because a send that
    // ends exactly at a message boundary leaves the counter at 0 after the next entry was logged.
    bool m_headStarted = false;
};
