#include "wire_writer.h"

#include "wire_codes.h"
#include "wire_header_names.h"

#include <cctype>
#include <charconv>

namespace wire {

const WireHeader *FindUnwritableHeader(const WireMessage &message)
{
    for (int i = 0; const WireHeader *header = message.GetHeaderAt(i); ++i) {
        static constexpr std::string_view kNameStoppers{":\n\0", 3};
        static constexpr std::string_view kValueStoppers{"\n\0", 2};
        if (header->name.find_first_of(kNameStoppers) != std::string::npos
            || header->value.find_first_of(kValueStoppers) != std::string::npos)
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
