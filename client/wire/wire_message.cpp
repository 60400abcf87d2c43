#include "wire_message.h"

#include "wire_number.h"

#include <algorithm>
#include <cstring>

std::unique_ptr<char[]> AllocateBody(size_t size)
{
    // Not zeroed: bodies can be large, and the reader fills every byte before the message counts
    // as complete.
    auto buffer = std::make_unique_for_overwrite<char[]>(size + 1);
    buffer[size] = '\0';
    return buffer;
}

WireMessage::WireMessage(const WireMessage &other) : code(other.code)
{
    m_headers.reserve(other.m_headers.size());
    for (const auto &header : other.m_headers)
        m_headers.push_back(std::make_unique<WireHeader>(header->name, header->value));
    if (other.body && other.bodyLength > 0) {
        body = AllocateBody(other.bodyLength);
        std::memcpy(body.get(), other.body.get(), other.bodyLength);
        bodyLength = other.bodyLength;
        bodyPos = other.bodyPos;
    }
}

WireMessage::~WireMessage() = default;

void WireMessage::AddHeader(std::unique_ptr<WireHeader> header)
{
    if (header)
        m_headers.push_back(std::move(header));
}

void WireMessage::AddHeader(std::string name, std::string value)
{
    AddHeader(std::make_unique<WireHeader>(std::move(name), std::move(value)));
}

void WireMessage::RemoveHeader(std::string_view name)
{
    auto it = std::find_if(m_headers.begin(), m_headers.end(),
                           [name](const auto &header) { return header->name == name; });
    if (it != m_headers.end())
        m_headers.erase(it);
}

const std::string *WireMessage::GetHeader(std::string_view name) const
{
    for (const auto &header : m_headers)
        if (header->name == name)
            return &header->value;
    return nullptr;
}

const WireHeader *WireMessage::GetHeaderAt(int index) const
{
    if (index < 0 || index >= HeaderCount())
        return nullptr;
    return m_headers[index].get();
}

void WireMessage::ClearHeaders()
{
    m_headers.clear();
}

void WireMessage::SetBody(std::string_view bytes)
{
    FreeBody();
    if (bytes.empty())
        return;
    body = AllocateBody(bytes.size());
    std::memcpy(body.get(), bytes.data(), bytes.size());
    bodyLength = static_cast<int32_t>(bytes.size());
    bodyPos = bodyLength;
}

void WireMessage::FreeBody()
{
    body.reset();
    bodyLength = 0;
    bodyPos = 0;
}

std::string_view WireMessage::Body() const
{
    if (!body || bodyLength <= 0)
        return {};
    return {body.get(), static_cast<size_t>(bodyLength)};
}

const std::string &HeaderOrEmpty(const WireMessage &message, std::string_view name)
{
    static const std::string empty;
    const std::string *value = message.GetHeader(name);
    return value ? *value : empty;
}

int32_t HeaderNumberOr(const WireMessage &message, std::string_view name, int32_t absent)
{
    const std::string *value = message.GetHeader(name);
    const std::optional<int32_t> number = value ? wire::ParseAtoi(*value) : std::nullopt;
    return number ? *number : absent;
}
