#include "wire_writer.h"

#include "wire_codes.h"
#include "wire_header_names.h"

#include <zlib.h>

#include <cctype>
#include <charconv>
#include <climits>
#include <cstring>

namespace wire {

const WireHeader *FindUnwritableHeader(const WireMessage &message)
{
    for (int i = 0; const WireHeader *header = message.GetHeaderAt(i); ++i) {
        if (header->name.find_first_of(":\r\n") != std::string::npos
            || header->value.find_first_of("\r\n") != std::string::npos)
            return header;
    }
    return nullptr;
}

std::optional<std::string> WriteHead(const WireMessage &message)
{
    if (FindUnwritableHeader(message))
        return std::nullopt;
    std::string head = std::to_string(message.code);
    head += "\r\n";
    for (int i = 0; const WireHeader *header = message.GetHeaderAt(i); ++i) {
        head += header->name;
        head += ':';
        head += header->value;
        head += "\r\n";
    }
    head += "\r\n";
    return head;
}

std::optional<std::string> WriteMessage(const WireMessage &message)
{
    std::optional<std::string> text = WriteHead(message);
    if (text)
        text->append(message.Body());
    return text;
}

void AddEndOfLineMarker(WireMessage &request, std::string_view endOfLineSetting)
{
    if (endOfLineSetting == kEndOfLineUnix)
        request.AddHeader(hdr::UnixEolMarker, "yes");
    else if (endOfLineSetting == kEndOfLineMac)
        request.AddHeader(hdr::MacEolMarker, "yes");
}

void AddCompressionMarker(WireMessage &request, bool useCompression)
{
    if (useCompression && request.code != Login)
        request.AddHeader(hdr::UseCompression, "yes");
}

bool AttachRequestBody(WireMessage &request, std::string_view bytes, bool compress)
{
    if (bytes.size() > static_cast<size_t>(INT32_MAX))
        return false;
    bool compressed = false;
    if (compress) {
        uLongf length = compressBound(static_cast<uLong>(bytes.size()));
        auto buffer = AllocateBody(length);
        if (::compress(reinterpret_cast<Bytef *>(buffer.get()), &length,
                       reinterpret_cast<const Bytef *>(bytes.data()), static_cast<uLong>(bytes.size()))
                == Z_OK
            && length <= static_cast<uLongf>(INT32_MAX)) {
            buffer[length] = '\0';
            request.body = std::move(buffer);
            request.bodyLength = request.bodyPos = static_cast<int32_t>(length);
            request.AddHeader(hdr::OriginalSize, std::to_string(bytes.size()));
            compressed = true;
        }
    }
    if (!compressed)
        request.SetBody(bytes);
    request.AddHeader(hdr::ContentLength, std::to_string(request.bodyLength));
    return true;
}

bool ProtocolAllowsCompression(const std::string *protocolVersion)
{
    if (!protocolVersion)
        return false;
    // Read like C's atof in the "C" locale: leading blanks, then the longest number; no number
    // reads as 0.
    const char *first = protocolVersion->c_str();
    const char *last = first + protocolVersion->size();
    while (first != last && std::isspace(static_cast<unsigned char>(*first)))
        ++first;
    if (first != last && *first == '+')
        ++first;
    double version = 0;
    std::from_chars(first, last, version, std::chars_format::fixed);
    return version > 1.0;
}

} // namespace wire
