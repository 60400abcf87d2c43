#pragma once

#include <string>

// One header line of a message. The name is matched exactly (case and blanks count: "Send Share
// Info" is a real name) and the value is everything after the first colon, untrimmed, because the
// server and the reply handlers compare both byte for byte.
class WireHeader
{
public:
    WireHeader() = default;
    WireHeader(std::string headerName, std::string headerValue)
        : name(std::move(headerName)), value(std::move(headerValue))
    {
    }
    virtual ~WireHeader() = default;

    std::string name;
    std::string value;
};
