// Time conventions of the console client's state and replies.
#pragma once

#include <cstdint>
#include <string_view>

// A file time as the state files keep it: the UTC calendar fields of `t` re-read as local time.
int64_t utc_fields_as_local(int64_t t);

// A reply date "MM/DD/YYYY HH:MM" read at its fixed positions as local time with seconds 0;
// -1 when the text is too short or a field is not a number.
int64_t parse_reply_date(std::string_view text);
