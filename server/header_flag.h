// Switch headers: the clients write "yes", "Yes", "YES" or leave the value empty; an empty
// value counts by its presence, "no" (in any case) switches off.
#pragma once

#include <string>

namespace tvnserver {

inline bool FlagOn(const std::string* value) {
    if (!value) return false;
    if (value->empty()) return true;
    return value->size() == 3 && ((*value)[0] | 0x20) == 'y' && ((*value)[1] | 0x20) == 'e' &&
           ((*value)[2] | 0x20) == 's';
}

}  // namespace tvnserver
