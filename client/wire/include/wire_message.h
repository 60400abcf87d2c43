#pragma once

#include "wire_header.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One protocol message, request or reply. The body is binary and read by length; the buffer
// always has one spare byte holding NUL after the last body byte so that text handlers can treat
// an inflated body as a C string, but nothing may rely on that for a raw body.
class WireMessage
{
public:
    WireMessage() = default;
    // Deep copy, used to resend a request. A request that has been sent no longer holds its body
    // (the bytes went to the send queue), so its copy has none and the resender supplies it again.
    WireMessage(const WireMessage &other);
    WireMessage &operator=(const WireMessage &) = delete;

    virtual ~WireMessage();
    // Takes ownership; a null header is ignored.
    virtual void AddHeader(std::unique_ptr<WireHeader> header);
    // Removes the first header named exactly `name`.
    virtual void RemoveHeader(std::string_view name);
    // The value of the first header named exactly `name`, or null when there is none.
    virtual const std::string *GetHeader(std::string_view name) const;
    // The header at a zero-based index, or null outside the list.
    virtual const WireHeader *GetHeaderAt(int index) const;
    virtual void ClearHeaders();

    void AddHeader(std::string name, std::string value);
    int HeaderCount() const { return static_cast<int>(m_headers.size()); }

    // Replaces the body by a copy of `bytes` (an empty view leaves no body).
    void SetBody(std::string_view bytes);
    void FreeBody();
    std::string_view Body() const;

    int32_t code = 0;
    std::unique_ptr<char[]> body;
    int32_t bodyPos = 0;
    int32_t bodyLength = 0;

private:
    std::vector<std::unique_ptr<WireHeader>> m_headers;
};

// A header's value, or an empty text when the message has none: most handlers treat an absent
// header and an empty one alike.
const std::string &HeaderOrEmpty(const WireMessage &message, std::string_view name);
// A header's number as the wire reads numbers (wire::ParseAtoi), or `absent` when the message has
// no such header or its value does not fit in 32 bits.
int32_t HeaderNumberOr(const WireMessage &message, std::string_view name, int32_t absent);

// A buffer of `size` bytes plus the trailing NUL byte.
std::unique_ptr<char[]> AllocateBody(size_t size);
