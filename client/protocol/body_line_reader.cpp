#include "body_line_reader.h"

namespace tvn {

std::optional<std::string_view> BodyLineReader::ReadCrLfLine() {
  size_t end = data_.find("\r\n", position_);
  if (position_ > data_.size() || end == std::string_view::npos) {
    failed_ = true;
    return std::nullopt;
  }
  std::string_view line = data_.substr(position_, end - position_);
  position_ = end + 2;
  return line;
}

std::optional<std::string_view> BodyLineReader::ReadBodyLine() {
  size_t end = data_.find('\r', position_);
  if (position_ > data_.size() || end == std::string_view::npos) {
    failed_ = true;
    return std::nullopt;
  }
  std::string_view line = data_.substr(position_, end - position_);
  // A CR as the very last byte has no partner to skip; stop at the end instead of beyond it.
  position_ = end + 2 <= data_.size() ? end + 2 : data_.size();
  return line;
}

}  // namespace tvn
