#include "plx_text_buffer.h"

#include <cstring>

#include "platform/huge_pages.h"

namespace {

// The buffer grows in whole steps of this many bytes once a document is loaded.
constexpr size_t kGrowthStep = 0x200000;

bool FitsOneByte(const char16_t *units, size_t n) {
  // Or-ing every unit and testing once lets the compiler take many units a step.
  char16_t all = 0;
  for (size_t i = 0; i < n; ++i) all |= units[i];
  return all < 0x100;
}

}  // namespace

plx_token_t plx_text_buffer::Token(uint32_t place, size_t n) const {
  if (IsWide(place)) return plx_token_t{n, Wide(place)};
  return plx_token_t{n, nullptr, Narrow(place)};
}

const char16_t *plx_text_buffer::Units(uint32_t place, size_t n, std::u16string *scratch) const {
  if (IsWide(place)) return Wide(place);
  return plx_widen(Narrow(place), n, scratch);
}

void plx_text_buffer::CopyUnits(uint32_t place, size_t n, char16_t *out) const {
  if (IsWide(place)) {
    std::memcpy(out, Wide(place), n * sizeof(char16_t));
    return;
  }
  const uint8_t *bytes = Narrow(place);
  for (size_t i = 0; i < n; ++i) out[i] = bytes[i];
}

bool plx_text_buffer::Reserve(size_t more) {
  const size_t need = bytes_.size() + more + 1;
  if (need > kMaxBytes) return false;
  return bytes_.reserve(need, kGrowthStep);
}

bool plx_text_buffer::AppendCopy(const plx_text_buffer &from, uint32_t place, size_t n, uint32_t *copy) {
  const bool wide = IsWide(place);
  if (!Reserve(wide ? 2 * n : n)) return false;
  if (wide) {
    const size_t start = WideStart();
    std::memcpy(bytes_.data() + start, from.Wide(place), n * sizeof(char16_t));
    bytes_.set_size(start + 2 * n);
    *copy = static_cast<uint32_t>(start) | kWide;
  } else {
    const size_t start = bytes_.size();
    std::memcpy(bytes_.data() + start, from.Narrow(place), n);
    bytes_.set_size(start + n);
    *copy = static_cast<uint32_t>(start);
  }
  return true;
}

bool plx_text_buffer::BeginLoad(size_t bytes) {
  bytes_.clear();
  return bytes <= kMaxBytes && bytes_.reserve(bytes);
}

char16_t *plx_text_buffer::DecodeRoom(size_t units) {
  if (units > kMaxBytes / 2 || !BeginLoad(2 * units)) return nullptr;
  return reinterpret_cast<char16_t *>(bytes_.data());
}

uint32_t plx_text_buffer::AppendUnits(const char16_t *units, size_t n) {
  if (FitsOneByte(units, n)) {
    // Byte i goes to or before the first byte of unit i when the units are the buffer's own
    // room, so it has been read by then.
    const size_t start = bytes_.size();
    uint8_t *out = bytes_.data() + start;
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(units[i]);
    bytes_.set_size(start + n);
    return static_cast<uint32_t>(start);
  }
  const size_t start = WideStart();
  std::memmove(bytes_.data() + start, units, n * sizeof(char16_t));
  bytes_.set_size(start + 2 * n);
  return static_cast<uint32_t>(start) | kWide;
}

uint32_t plx_text_buffer::AppendNarrow(const uint8_t *bytes, size_t n) {
  const size_t start = bytes_.size();
  std::memcpy(bytes_.data() + start, bytes, n);
  bytes_.set_size(start + n);
  return static_cast<uint32_t>(start);
}

void plx_text_buffer::EndLoad() {
  platform::ReleasePages(bytes_.data() + bytes_.size(), bytes_.capacity() - bytes_.size());
}
