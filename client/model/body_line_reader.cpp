#include "body_line_reader.h"

namespace tvn {

std::optional<std::string_view> BodyLineReader::ReadCrLfLine() {
  return TakeLineEndingAt(data_.find("\r\n", position_));
}

std::optional<std::string_view> BodyLineReader::ReadBodyLine() {
  return TakeLineEndingAt(data_.find('\r', position_));
}

std::optional<std::string_view> BodyLineReader::TakeLineEndingAt(size_t end) {
  if (end == std::string_view::npos) {
    failed_ = true;
    return std::nullopt;
  }
  std::string_view line = data_.substr(position_, end - position_);
  // The terminator is two bytes; a CR as the very last byte has no partner to skip, so stop at
  // the end instead of beyond it.
  position_ = end + 2 <= data_.size() ? end + 2 : data_.size();
  return line;
}

}  // namespace tvn
