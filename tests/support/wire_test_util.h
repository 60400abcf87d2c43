#pragma once

#include "wire_message.h"

#include <zlib.h>

#include <string>
#include <string_view>

// Helpers shared by the wire tests: a readable dump of a message, so that a mismatch shows every
// field at once, and zlib compression of test bodies.
inline std::string Dump(const WireMessage &message)
{
    std::string text = std::to_string(message.code) + "\n";
    for (int i = 0; const WireHeader *header = message.GetHeaderAt(i); ++i)
        text += "[" + header->name + "]=[" + header->value + "]\n";
    text += "body(" + std::to_string(message.bodyLength) + ")=" + std::string(message.Body());
    return text;
}

inline std::string Deflate(std::string_view bytes)
{
    uLongf length = compressBound(bytes.size());
    std::string out(length, '\0');
    compress(reinterpret_cast<Bytef *>(out.data()), &length,
             reinterpret_cast<const Bytef *>(bytes.data()), bytes.size());
    out.resize(length);
    return out;
}
