#include "request_body.h"

#include "wire_header_names.h"

#include <zlib.h>

#include <climits>
#include <cstring>
#include <string>

namespace wire {

std::optional<RequestBody> RequestBody::Prepare(std::string_view bytes, BodyEncoding encoding)
{
    if (bytes.size() > static_cast<size_t>(INT32_MAX))
        return std::nullopt;
    RequestBody body;
    if (encoding == BodyEncoding::Compressed) {
        uLongf length = compressBound(static_cast<uLong>(bytes.size()));
        auto buffer = AllocateBody(length);
        if (compress(reinterpret_cast<Bytef *>(buffer.get()), &length,
                     reinterpret_cast<const Bytef *>(bytes.data()), static_cast<uLong>(bytes.size()))
                == Z_OK
            && length <= static_cast<uLongf>(INT32_MAX)) {
            buffer[length] = '\0';
            body.m_bytes = std::move(buffer);
            body.m_length = static_cast<int32_t>(length);
            body.m_originalSize = static_cast<int32_t>(bytes.size());
            return body;
        }
    }
    body.m_length = static_cast<int32_t>(bytes.size());
    if (!bytes.empty()) {
        body.m_bytes = AllocateBody(bytes.size());
        std::memcpy(body.m_bytes.get(), bytes.data(), bytes.size());
    }
    return body;
}

void RequestBody::AddOriginalSize(WireMessage &request) const
{
    if (m_originalSize)
        request.AddHeader(hdr::OriginalSize, std::to_string(*m_originalSize));
}

void RequestBody::AttachTo(WireMessage &request) &&
{
    request.FreeBody();
    if (m_length > 0) {
        request.body = std::move(m_bytes);
        request.bodyLength = request.bodyPos = m_length;
    }
    request.AddHeader(hdr::ContentLength, std::to_string(request.bodyLength));
}

bool AttachRequestBody(WireMessage &request, std::string_view bytes, BodyEncoding encoding)
{
    std::optional<RequestBody> body = RequestBody::Prepare(bytes, encoding);
    if (!body)
        return false;
    body->AddOriginalSize(request);
    std::move(*body).AttachTo(request);
    return true;
}

} // namespace wire
