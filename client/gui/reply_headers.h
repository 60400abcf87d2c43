#pragma once

#include <string>

#include "wire_message.h"

// A header's value, or an empty text when the message has none: most handlers treat an absent
// header and an empty one alike.
inline const std::string &HeaderOrEmpty(const WireMessage &message, const char *name)
{
    static const std::string empty;
    const std::string *value = message.GetHeader(name);
    return value ? *value : empty;
}
