#pragma once

#include "wire_message.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace wire {

// Whether the content of a request goes deflated: the "Use Compression" setting is on and the
// server's Challenge allowed it.
enum class BodyEncoding { Plain, Compressed };

// The content of a request that uploads a file (add, check in and their resends), prepared
// before the headers around it: each of those requests puts "Original-Size" at its own place in
// its header list ("Project", "File", "Original-Size", "Mod Time", "Content-Length" for a new
// add or check-in; just before "Content-Length" for a resent check-in), so the builder adds the
// headers in its order and this only supplies their values and the bytes.
class RequestBody
{
public:
    // Deflates the bytes when asked; when zlib fails they go plain, so that no "Original-Size"
    // makes the server inflate garbage. Nothing when the bytes are too many for the protocol.
    static std::optional<RequestBody> Prepare(std::string_view bytes, BodyEncoding encoding);

    bool IsCompressed() const { return m_originalSize.has_value(); }
    // Appends "Original-Size" with the uncompressed count; nothing for a plain body.
    void AddOriginalSize(WireMessage &request) const;
    // Gives the bytes to the request and appends "Content-Length" with their count as sent.
    void AttachTo(WireMessage &request) &&;

private:
    RequestBody() = default;

    std::unique_ptr<char[]> m_bytes;
    int32_t m_length = 0;
    std::optional<int32_t> m_originalSize;
};

// Both steps at once, "Original-Size" right before "Content-Length". False (and the request left
// alone) when the bytes are too many for the protocol.
bool AttachRequestBody(WireMessage &request, std::string_view bytes, BodyEncoding encoding);

} // namespace wire
