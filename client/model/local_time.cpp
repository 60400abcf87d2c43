#include "local_time.h"

#include <ctime>

#include "platform/file_attributes.h"

namespace tvn {

namespace {

int64_t AsIfLocal(std::tm fields) {
  fields.tm_isdst = -1;  // left to the runtime, as the convention demands
  return static_cast<int64_t>(std::mktime(&fields));
}

bool ReadNumber(std::string_view text, size_t from, size_t count, int& value) {
  if (from + count > text.size()) return false;
  value = 0;
  for (size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

TimeValue GetFileModTime(const std::string& path) {
  if (!platform::CanOpenForReading(path)) return std::nullopt;
  auto written = platform::GetLastWriteTime(path);
  if (!written) return std::nullopt;
  std::time_t utc = static_cast<std::time_t>(*written);
  std::tm fields{};
  if (!gmtime_r(&utc, &fields)) return std::nullopt;
  return AsIfLocal(fields);
}

TimeValue ParseDateText(std::string_view text) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0;
  // The minute runs from the 15th character to the end of the text.
  if (!ReadNumber(text, 0, 2, month) || !ReadNumber(text, 3, 2, day) ||
      !ReadNumber(text, 6, 4, year) || !ReadNumber(text, 11, 2, hour) || text.size() < 15 ||
      text.size() > 16 || !ReadNumber(text, 14, text.size() - 14, minute))
    return std::nullopt;
  std::tm fields{};
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_year = year - 1900;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  return AsIfLocal(fields);
}

std::string FormatLocalDateTime(int64_t time) {
  std::time_t t = static_cast<std::time_t>(time);
  std::tm fields{};
  if (!localtime_r(&t, &fields)) return {};
  char date[128] = {0};
  char clock[128] = {0};
  std::strftime(date, sizeof date, "%x", &fields);
  std::strftime(clock, sizeof clock, "%X", &fields);
  std::string text = date;
  if (clock[0]) text += std::string(" ") + clock;
  return text;
}

}  // namespace tvn
