#include "plx_file_line_source.h"

#include <apr_file_io.h>
#include <apr_mmap.h>

#include <bit>
#include <cstring>
#include <string>

#include "platform/huge_pages.h"
#include "plx_error.h"
#include "plx_flags.h"

namespace {

// The file's pages already read are given back this many bytes at a time: a mapped page counts
// in the process's memory like any other, and documents load side by side.
constexpr size_t kReleaseStep = size_t{1} << 21;

}  // namespace

plx_file_lines::plx_file_lines(const char *path, plx_text_buffer *text, apr_pool_t *pool)
    : path_(path), text_(text), line_units_(pool) {
  if (apr_pool_create(&pool_, pool) != APR_SUCCESS) pool_ = nullptr;
}

plx_file_lines::~plx_file_lines() {
  if (pool_) apr_pool_destroy(pool_);
}

apr_status_t plx_file_lines::Try(const char *name, const char *bytes, size_t size, bool holds_nul) {
  if (plx_byte_decoder decode = plx_find_byte_decoder(name)) {
    size_t units = 0;
    const apr_status_t st = decode(bytes, size, nullptr, 0, &units);
    if (st != APR_SUCCESS) return st;
    decoder_ = decode;
    bytes_ = bytes;
    count_ = size;
    // A NUL character is a NUL byte in both.
    binary_ = holds_nul;
    return APR_SUCCESS;
  }
  // Every encoding we decode makes at most one UTF-16 unit of each byte.
  char16_t *room = text_->DecodeRoom(size + 1);
  if (!room) return APR_ENOMEM;
  const apr_status_t st = plx_decode_charset(name, bytes, size, room, size + 1, &units_, pool_);
  if (st != APR_SUCCESS) return st;
  decoded_ = room;
  binary_ = std::char_traits<char16_t>::find(room, units_, u'\0') != nullptr;
  return APR_SUCCESS;
}

svn_error_t *plx_file_lines::Decode(const char *bytes, size_t size) {
  // Room for the decoded room of the converter's encodings (two bytes a byte and one unit more),
  // which is more than any line by line decoding writes; only what is written is taken.
  if (size >= plx_text_buffer::kMaxBytes / 2 || !text_->BeginLoad(2 * size + 2))
    return PLX_ERRORF(PLX_ERR_INVALID, "File too large: '%s'.", path_);
  size_t bom_len = 0;
  const plx_bom_t bom = plx_bom_detect(bytes, size, &bom_len);
  // No mark holds a NUL byte, so the bytes after it hold one when the whole file does.
  const bool holds_nul = plx_bytes_hold_nul(bytes, size);
  if (bom != PLX_BOM_NONE &&
      Try(plx_bom_encoding(bom), bytes + bom_len, size - bom_len, holds_nul) == APR_SUCCESS) {
    bom_ = bom;
    encoding_ = plx_bom_encoding(bom);
  } else {
    const char *name = "";
    const apr_status_t st = plx_charset_list_find(
        bytes, size, holds_nul, [&](const char *trial) { return Try(trial, bytes, size, holds_nul); }, &name, pool_);
    if (st == APR_BADCH) {
      return PLX_ERRORF(st, "Could not understand character encoding of file '%s'.", path_);
    }
    if (st == APR_NOTFOUND) return PLX_ERRORF(st, "Could not load character encoding module '%s'.", name);
    if (st != APR_SUCCESS) return PLX_ERRORF(st, "There was a problem decoding file '%s'.", path_);
    encoding_ = name;
  }
  // The trials read every page of the file. The converter's text needs them no more; lines
  // decoded from the bytes read them next, in order, and give them back as they pass (mapping
  // them again would cost a fault for every few pages).
  if (decoded_) platform::ReleasePages(const_cast<char *>(bytes), size);
  return nullptr;
}

svn_error_t *plx_file_lines::Open() {
  text_->clear();
  if (!pool_) return PLX_OUT_OF_MEMORY();
  apr_file_t *file = nullptr;
  // The path goes to the system as the UTF-8 bytes it is: a conversion through the C locale
  // would refuse every name that is not ASCII.
  apr_status_t st = apr_file_open(&file, path_, APR_FOPEN_READ | APR_FOPEN_BINARY, APR_OS_DEFAULT, pool_);
  if (st != APR_SUCCESS) {
    char msg[256];
    return PLX_ERRORF(st, "Can't open file '%s': %s", path_, apr_strerror(st, msg, sizeof msg));
  }
  svn_error_t *err = nullptr;
  apr_finfo_t info;
  if (apr_file_info_get(&info, APR_FINFO_SIZE, file) != APR_SUCCESS || info.size < 0) {
    err = PLX_ERRORF(PLX_ERR_INVALID, "Failed to get file info '%s'.", path_);
  } else if (info.size > 0) {
    // The mapping stays until the lines have been read: the pool goes with this object.
    apr_mmap_t *map = nullptr;
    if (static_cast<uint64_t>(info.size) >= SIZE_MAX / 4 ||
        apr_mmap_create(&map, file, 0, static_cast<apr_size_t>(info.size), APR_MMAP_READ, pool_) != APR_SUCCESS) {
      err = PLX_ERRORF(PLX_ERR_INVALID, "Failed to mmap file '%s'.", path_);
    } else {
      err = Decode(static_cast<const char *>(map->mm), static_cast<size_t>(info.size));
    }
  }
  apr_file_close(file);
  return err;
}

bool plx_file_lines::Next(uint32_t flags, uint32_t *place, size_t *chars, uint8_t *eol) {
  if (!decoder_) {
    plx_token_t line;
    if (!plx_file_line_next(decoded_, units_, &cursor_, flags, &line, eol)) return false;
    *place = text_->AppendUnits(line.text, line.len);
    *chars = line.len;
    return true;
  }
  const bool utf8 = decoder_ == plx_decode_utf8;
  size_t start = 0, len = 0;
  bool ascii = false;
  if (!plx_file_byte_line_next(bytes_, count_, &cursor_, flags, utf8, &start, &len, eol, &ascii)) return false;
  if (start - released_ >= kReleaseStep) {
    platform::ReleasePages(const_cast<char *>(bytes_ + released_), start - released_);
    released_ = start;
  }
  const auto *line = reinterpret_cast<const uint8_t *>(bytes_ + start);
  if (!utf8 || ascii || plx_ascii_run(line, len) == len) {
    *place = text_->AppendNarrow(line, len);
    *chars = len;
    return true;
  }
  // The whole file was checked, and a line holds whole characters (its ends are ASCII or whole
  // sequences).
  if (!line_units_.reserve(len)) {
    out_of_memory_ = true;
    return false;
  }
  size_t units = 0;
  decoder_(bytes_ + start, len, line_units_.data(), len, &units);
  *place = text_->AppendUnits(line_units_.data(), units);
  *chars = units;
  return true;
}

namespace {

// Eight UTF-16 units or sixteen bytes compared at once (one vector register on the usual hosts).
typedef uint16_t Units8 __attribute__((vector_size(16)));
typedef uint8_t Bytes16 __attribute__((vector_size(16)));

// The first lane set in a comparison's result of lanes of `lane_bits` bits, if any.
template <typename Vector>
bool FirstHit(const Vector &hits, int lane_bits, size_t *lane) {
  uint64_t low, high;
  std::memcpy(&low, &hits, sizeof low);
  std::memcpy(&high, reinterpret_cast<const char *>(&hits) + sizeof low, sizeof high);
  if (!(low | high)) return false;
  // The lanes are in memory order in the words on a little-endian host only.
  if constexpr (std::endian::native != std::endian::little) {
    *lane = 0;
  } else {
    *lane = (low ? std::countr_zero(low) : 64 + std::countr_zero(high)) / lane_bits;
  }
  return true;
}

// Text of UTF-16 units.
struct UnitText {
  const char16_t *text;
  size_t size;

  char16_t operator[](size_t i) const { return text[i]; }

  // The first unit from i on that may end a line, or size. With any line end nearly every unit
  // is none of CR, LF, NUL, U+2028 and U+2029, so eight are tested at a time; otherwise only a CR
  // (of a CR LF) can.
  size_t Skip(size_t i, bool any_end) const {
    if (!any_end) {
      const char16_t *cr = std::char_traits<char16_t>::find(text + i, size - i, u'\r');
      return cr ? static_cast<size_t>(cr - text) : size;
    }
    for (; i + 8 <= size; i += 8) {
      Units8 v;
      std::memcpy(&v, text + i, sizeof v);
      // U+2028 and U+2029 both become U+2029 once the lowest bit is set.
      const auto hits = (v == uint16_t{0}) | (v == uint16_t{'\n'}) | (v == uint16_t{'\r'}) |
                        ((v | uint16_t{1}) == uint16_t{0x2029});
      size_t lane = 0;
      if (FirstHit(hits, 16, &lane)) return i + lane;
    }
    for (; i < size; ++i) {
      const char16_t c = text[i];
      if (c <= u'\r' || (c | 1) == 0x2029) return i;
    }
    return size;
  }

  // U+2028 or U+2029 at i, one unit long.
  uint8_t Separator(size_t i, size_t *term) const {
    *term = 1;
    if (text[i] == 0x2028) return PLX_EOL_LS;
    return text[i] == 0x2029 ? PLX_EOL_PS : PLX_EOL_NONE;
  }
};

// Bytes of UTF-8 or Latin-1.
struct ByteText {
  const unsigned char *text;
  size_t size;
  bool utf8;
  mutable Bytes16 seen{};  // every byte that Skip read, or-ed together

  unsigned char operator[](size_t i) const { return text[i]; }

  // As for units, with the lead byte of U+2028 and U+2029 in UTF-8.
  size_t Skip(size_t i, bool any_end) const {
    if (!any_end) {
      // The bytes are not looked at: one of them stands for all.
      seen[0] = 0x80;
      const void *cr = std::memchr(text + i, '\r', size - i);
      return cr ? static_cast<size_t>(static_cast<const unsigned char *>(cr) - text) : size;
    }
    const uint8_t lead = utf8 ? 0xE2 : 0;
    for (; i + 16 <= size; i += 16) {
      Bytes16 v;
      std::memcpy(&v, text + i, sizeof v);
      seen |= v;
      const auto hits = (v == uint8_t{0}) | (v == uint8_t{'\n'}) | (v == uint8_t{'\r'}) | (v == lead);
      size_t lane = 0;
      if (FirstHit(hits, 8, &lane)) return i + lane;
    }
    for (; i < size; ++i) {
      const unsigned char c = text[i];
      seen[0] |= c;
      if (c == 0 || c == '\n' || c == '\r' || c == lead) return i;
    }
    return size;
  }

  // Whether every byte that Skip looked at, which includes the line's own, was ASCII. Skip looks
  // at the bytes after a line end in its block too, so a false is no more than "maybe not".
  bool AllSeenAscii() const {
    uint64_t low, high;
    std::memcpy(&low, &seen, sizeof low);
    std::memcpy(&high, reinterpret_cast<const char *>(&seen) + sizeof low, sizeof high);
    return !((low | high) & 0x8080808080808080ull);
  }

  // U+2028 or U+2029 at i: E2 80 A8 or E2 80 A9 in UTF-8.
  uint8_t Separator(size_t i, size_t *term) const {
    *term = 3;
    if (!utf8 || text[i] != 0xE2 || i + 2 >= size || text[i + 1] != 0x80) return PLX_EOL_NONE;
    if (text[i + 2] == 0xA8) return PLX_EOL_LS;
    return text[i + 2] == 0xA9 ? PLX_EOL_PS : PLX_EOL_NONE;
  }
};

// The line end at i, if one is there, and its length.
template <typename Text>
uint8_t EndAt(const Text &text, size_t i, bool any_end, size_t *term) {
  const auto c = text[i];
  if (c == '\r' && i + 1 < text.size && text[i + 1] == '\n') {
    *term = 2;
    return PLX_EOL_CRLF;
  }
  if (!any_end) return PLX_EOL_NONE;
  *term = 1;
  if (c == '\n') return PLX_EOL_LF;
  if (c == '\r') return PLX_EOL_CR;
  if (c == 0) return PLX_EOL_NUL;
  return text.Separator(i, term);
}

template <typename Text>
bool NextLine(const Text &text, size_t *cursor, uint32_t flags, size_t *start, size_t *len, uint8_t *eol) {
  size_t i = *cursor;
  if (i >= text.size) return false;
  *start = i;
  const bool any_end = plx_flags_has(flags, PLX_FLAG_ANY_LINE_END);
  size_t term = 0;
  *eol = PLX_EOL_NONE;
  for (;; ++i) {
    i = text.Skip(i, any_end);
    if (i == text.size) break;
    *eol = EndAt(text, i, any_end, &term);
    if (*eol != PLX_EOL_NONE) break;
  }
  *len = i - *start;
  *cursor = i + (*eol == PLX_EOL_NONE ? 0 : term);
  return true;
}

}  // namespace

bool plx_file_line_next(const char16_t *text, size_t size, size_t *cursor, uint32_t flags,
                        plx_token_t *line, uint8_t *eol) {
  size_t start = 0, len = 0;
  if (!NextLine(UnitText{text, size}, cursor, flags, &start, &len, eol)) return false;
  line->text = text + start;
  line->len = len;
  line->narrow = nullptr;
  return true;
}

bool plx_file_byte_line_next(const char *bytes, size_t size, size_t *cursor, uint32_t flags, bool utf8,
                             size_t *start, size_t *len, uint8_t *eol, bool *ascii) {
  const ByteText text{reinterpret_cast<const unsigned char *>(bytes), size, utf8};
  if (!NextLine(text, cursor, flags, start, len, eol)) return false;
  if (ascii) *ascii = text.AllSeenAscii();
  return true;
}
