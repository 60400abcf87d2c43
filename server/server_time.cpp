#include "server_time.h"

#include <cstdio>
#include <ctime>

namespace tvnserver {

namespace {

bool ReadNumber(const std::string& text, size_t pos, size_t width, int& out) {
    if (pos + width > text.size()) return false;
    int value = 0;
    for (size_t i = pos; i < pos + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}

std::optional<int64_t> LocalTime(int year, int month, int day, int hour, int minute) {
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        year < 1970)
        return std::nullopt;
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_isdst = -1;
    std::time_t seconds = std::mktime(&fields);
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<int64_t>(seconds);
}

}  // namespace

int64_t NowSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

std::string FormatDate(int64_t seconds) {
    std::time_t value = static_cast<std::time_t>(seconds);
    std::tm fields{};
    localtime_r(&value, &fields);
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d", fields.tm_mon + 1,
                  fields.tm_mday, fields.tm_year + 1900, fields.tm_hour, fields.tm_min);
    return text;
}

std::optional<int64_t> ParseDateTime(const std::string& text) {
    int month, day, year, hour, minute;
    if (text.size() < 16 || text[2] != '/' || text[5] != '/' || text[10] != ' ' ||
        text[13] != ':' || !ReadNumber(text, 0, 2, month) || !ReadNumber(text, 3, 2, day) ||
        !ReadNumber(text, 6, 4, year) || !ReadNumber(text, 11, 2, hour) ||
        !ReadNumber(text, 14, 2, minute))
        return std::nullopt;
    return LocalTime(year, month, day, hour, minute);
}

std::optional<int64_t> ParseDay(const std::string& text) {
    int month, day, year;
    if (text.size() < 10 || text[2] != '/' || text[5] != '/' || !ReadNumber(text, 0, 2, month) ||
        !ReadNumber(text, 3, 2, day) || !ReadNumber(text, 6, 4, year))
        return std::nullopt;
    return LocalTime(year, month, day, 0, 0);
}

}  // namespace tvnserver
