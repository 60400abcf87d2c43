#include "pending_request_table.h"

#include "wire_codes.h"
#include "wire_header_names.h"

WireMessage &PendingRequestTable::Add(std::unique_ptr<WireMessage> request)
{
    const int32_t id = m_nextId++;
    request->AddHeader(wire::hdr::MessageId, std::to_string(id));
    return *(m_requests[id] = std::move(request));
}

WireMessage *PendingRequestTable::Find(int32_t id) const
{
    auto it = m_requests.find(id);
    return it == m_requests.end() ? nullptr : it->second.get();
}

bool PendingRequestTable::Remove(int32_t id)
{
    return m_requests.erase(id) != 0;
}

bool IsFinalReply(int32_t requestCode, int32_t replyCode)
{
    switch (requestCode) {
    case wire::GetProject:
    case wire::CheckOutProject:
        return replyCode != wire::File && replyCode != wire::FileLocked;
    case wire::ShareProject:
        return replyCode != wire::File && replyCode != wire::FileInfo && replyCode != wire::FileLocked;
    default:
        return true;
    }
}
