#pragma once

#include <string>

#include "wire_message.h"

// The value of a message's header, or an empty text when the message has none: most handlers
// treat a missing header and an empty one alike.
inline const std::string &HeaderOrEmpty(const WireMessage &message, const char *name)
{
    static const std::string empty;
    const std::string *value = message.GetHeader(name);
    return value ? *value : empty;
}
