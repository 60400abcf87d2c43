#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tvn {

// Reads the lines of a reply body or state file by length: bodies are not NUL-terminated, so
// every read is bounded by the end of the data and a missing terminator is an error, not a
// read past the end.
class BodyLineReader {
 public:
  explicit BodyLineReader(std::string_view data) : data_(data) {}

  // The text up to the next CR LF pair, moving past the pair. An empty line gives an empty
  // text. Nothing (and the error flag) when no pair comes before the end.
  std::optional<std::string_view> ReadCrLfLine();
  // The text up to the next CR; the byte after the CR is skipped whatever it is.
  std::optional<std::string_view> ReadBodyLine();

  bool AtEnd() const { return position_ >= data_.size(); }
  bool Failed() const { return failed_; }
  size_t Position() const { return position_; }

 private:
  // The text from the read position up to `end` (npos: no terminator, an error), moving past
  // the two-byte terminator there.
  std::optional<std::string_view> TakeLineEndingAt(size_t end);

  std::string_view data_;
  size_t position_ = 0;
  bool failed_ = false;
};

}  // namespace tvn
