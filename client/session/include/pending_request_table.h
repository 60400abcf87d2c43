#pragma once

#include "wire_message.h"

#include <cstdint>
#include <map>
#include <memory>

// The requests of one connection that still wait for their final reply, keyed by "Message-ID".
// Ids count from 0 for every table, and there is one table per connection.
class PendingRequestTable
{
public:
    // Registers a request under the next id and appends its "Message-ID" header.
    WireMessage &Add(std::unique_ptr<WireMessage> request);
    WireMessage *Find(int32_t id) const;
    // Deletes the request; false when no request has that id.
    bool Remove(int32_t id);
    size_t Size() const { return m_requests.size(); }

private:
    std::map<int32_t, std::unique_ptr<WireMessage>> m_requests;
    int32_t m_nextId = 0;
};

// Whether `reply` ends the exchange of a request: the project-wide requests get one reply per file
// before their closing reply, and those keep them pending.
bool IsFinalReply(int32_t requestCode, int32_t replyCode);
