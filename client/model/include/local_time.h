#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "time_value.h"

namespace tvn {

// The local time convention of the model and the state files: a working copy's time is its
// last-write time in UTC broken into calendar fields and converted back as if those fields were
// local time. Nothing when the file cannot be opened for reading.
TimeValue GetFileModTime(const std::string& path);

// The protocol's "MM/DD/YYYY HH:MM" as local time with seconds 0; nothing for an empty or
// malformed text.
TimeValue ParseDateText(std::string_view text);

// The time in the user's locale: short date, a blank and the time.
std::string FormatLocalDateTime(int64_t time);

// State files keep the low 32 bits of a time value as a signed number.
inline int32_t StoredTimeBits(int64_t time) { return static_cast<int32_t>(static_cast<uint32_t>(time)); }

// Whether a recorded time and a working copy's time are the same moment as far as the state
// file can tell: after 2038 only the stored 32 bits survive a save and load, so comparing all
// 64 bits would call every such file modified after a restart.
inline bool SameStoredTime(const TimeValue& recorded, const TimeValue& actual) {
  return recorded && actual && StoredTimeBits(*recorded) == StoredTimeBits(*actual);
}

}  // namespace tvn
