#include "console_time.h"

#include <cctype>
#include <ctime>

int64_t utc_fields_as_local(int64_t t)
{
    const time_t value = static_cast<time_t>(t);
    std::tm fields{};
    if (!gmtime_r(&value, &fields))
        return t;
    fields.tm_isdst = 0;
    return static_cast<int64_t>(std::mktime(&fields));
}

namespace {

bool read_number(std::string_view text, std::size_t at, std::size_t digits, int& out)
{
    out = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

int64_t parse_reply_date(std::string_view text)
{
    if (text.size() < 16)
        return -1;
    std::tm fields{};
    int month = 0, day = 0, year = 0, hour = 0, minute = 0;
    if (!read_number(text, 0, 2, month) || !read_number(text, 3, 2, day) ||
        !read_number(text, 6, 4, year) || !read_number(text, 11, 2, hour) ||
        !read_number(text, 14, 2, minute))
        return -1;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_year = year - 1900;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_isdst = 0;
    return static_cast<int64_t>(std::mktime(&fields));
}
