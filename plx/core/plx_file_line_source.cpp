#include "plx_file_line_source.h"

#include <apr_file_io.h>
#include <apr_mmap.h>

#include <bit>
#include <cstring>
#include <string>

#include "plx_byte_decoders.h"
#include "plx_error.h"
#include "plx_flags.h"

namespace {

// Whether decoded text holds a NUL. Where the engine decoded the bytes itself, a NUL character
// is a NUL byte, which the C library finds fastest.
bool HoldsNul(const plx_file_line_source &s, const char *bytes, size_t size) {
  if (plx_find_byte_decoder(s.encoding)) return std::memchr(bytes, 0, size) != nullptr;
  return std::char_traits<char16_t>::find(s.decoded, s.units, u'\0') != nullptr;
}

svn_error_t *Decode(plx_file_line_source &s, const char *bytes, size_t size, apr_pool_t *pool) {
  // Every encoding we decode makes at most one UTF-16 unit of each byte.
  char16_t *room = size < SIZE_MAX ? s.text->DecodeRoom(size + 1) : nullptr;
  if (!room) return PLX_ERRORF(PLX_ERR_INVALID, "File too large: '%s'.", s.path);
  s.decoded = room;
  size_t chars = 0;
  size_t bom_len = 0;
  plx_bom_t bom = plx_bom_detect(bytes, size, &bom_len);
  if (bom != PLX_BOM_NONE &&
      plx_decode_charset(plx_bom_encoding(bom), bytes + bom_len, size - bom_len, room, size + 1,
                         &chars, pool) == APR_SUCCESS) {
    s.bom = bom;
    s.encoding = plx_bom_encoding(bom);
    s.units = chars;
    s.binary = HoldsNul(s, bytes + bom_len, size - bom_len);
    return nullptr;
  }
  const char *name = "";
  apr_status_t st =
      plx_decode_charset_list(bytes, size, room, size + 1, &chars, &name, s.pool);
  if (st == APR_SUCCESS) {
    s.encoding = name;
    s.units = chars;
    s.binary = HoldsNul(s, bytes, size);
    return nullptr;
  }
  if (st == APR_BADCH) {
    return PLX_ERRORF(st, "Could not understand character encoding of file '%s'.", s.path);
  }
  if (st == APR_NOTFOUND) return PLX_ERRORF(st, "Could not load character encoding module '%s'.", name);
  return PLX_ERRORF(st, "There was a problem decoding file '%s'.", s.path);
}

}  // namespace

svn_error_t *plx_file_line_open(plx_file_line_source *source) {
  plx_file_line_source &s = *source;
  s.text->clear();
  s.decoded = u"";
  s.units = 0;
  s.encoding = "";
  s.bom = PLX_BOM_NONE;
  s.binary = false;
  apr_pool_t *pool = nullptr;
  if (apr_pool_create(&pool, s.pool) != APR_SUCCESS) return PLX_ERROR(PLX_ERR_INVALID, "Out of memory");
  apr_file_t *file = nullptr;
  // The path goes to the system as the UTF-8 bytes it is: a conversion through the C locale
  // would refuse every name that is not ASCII.
  apr_status_t st = apr_file_open(&file, s.path, APR_FOPEN_READ | APR_FOPEN_BINARY, APR_OS_DEFAULT, pool);
  svn_error_t *err = nullptr;
  if (st != APR_SUCCESS) {
    char msg[256];
    err = PLX_ERRORF(st, "Can't open file '%s': %s", s.path, apr_strerror(st, msg, sizeof msg));
  } else {
    apr_finfo_t info;
    if (apr_file_info_get(&info, APR_FINFO_SIZE, file) != APR_SUCCESS || info.size < 0) {
      err = PLX_ERRORF(PLX_ERR_INVALID, "Failed to get file info '%s'.", s.path);
    } else if (info.size > 0) {
      apr_mmap_t *map = nullptr;
      if (static_cast<uint64_t>(info.size) >= SIZE_MAX / 4 ||
          apr_mmap_create(&map, file, 0, static_cast<apr_size_t>(info.size), APR_MMAP_READ, pool) !=
              APR_SUCCESS) {
        err = PLX_ERRORF(PLX_ERR_INVALID, "Failed to mmap file '%s'.", s.path);
      } else {
        err = Decode(s, static_cast<const char *>(map->mm), static_cast<size_t>(info.size), pool);
        apr_mmap_delete(map);
      }
    }
    apr_file_close(file);
  }
  apr_pool_destroy(pool);
  return err;
}

namespace {

// Eight UTF-16 units compared at once (one vector register on the usual hosts).
typedef uint16_t Units8 __attribute__((vector_size(16)));

// The first unit from i on that may end a line with any line end (CR, LF, NUL, U+2028 or
// U+2029), or size. Nearly every unit is none of them, so eight are tested at a time.
size_t SkipOrdinaryUnits(const char16_t *text, size_t i, size_t size) {
  for (; i + 8 <= size; i += 8) {
    Units8 v;
    std::memcpy(&v, text + i, sizeof v);
    // U+2028 and U+2029 both become U+2029 once the lowest bit is set.
    const auto hits = (v == uint16_t{0}) | (v == uint16_t{'\n'}) | (v == uint16_t{'\r'}) |
                      ((v | uint16_t{1}) == uint16_t{0x2029});
    uint64_t low, high;
    std::memcpy(&low, &hits, sizeof low);
    std::memcpy(&high, reinterpret_cast<const char *>(&hits) + sizeof low, sizeof high);
    if (low | high) {
      // The units are in memory order in the words on a little-endian host only.
      if constexpr (std::endian::native != std::endian::little) return i;
      return i + (low ? std::countr_zero(low) : 64 + std::countr_zero(high)) / 16;
    }
  }
  return i;
}

}  // namespace

bool plx_file_line_next(const char16_t *text, size_t size, size_t *cursor, uint32_t flags,
                        plx_token_t *line, uint8_t *eol) {
  size_t start = *cursor;
  if (start >= size) return false;
  const bool any_end = plx_flags_has(flags, PLX_FLAG_ANY_LINE_END);
  size_t i = start;
  *eol = PLX_EOL_NONE;
  size_t term = 0;
  for (; i < size; ++i) {
    if (any_end) i = SkipOrdinaryUnits(text, i, size);
    if (i == size) break;
    char16_t c = text[i];
    if (c > u'\r' && (c | 1) != 0x2029) continue;
    if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n') {
      *eol = PLX_EOL_CRLF;
      term = 2;
      break;
    }
    if (!any_end) continue;
    if (c == u'\n') *eol = PLX_EOL_LF;
    else if (c == u'\r') *eol = PLX_EOL_CR;
    else if (c == 0) *eol = PLX_EOL_NUL;
    else if (c == 0x2028) *eol = PLX_EOL_LS;
    else if (c == 0x2029) *eol = PLX_EOL_PS;
    else continue;
    term = 1;
    break;
  }
  line->text = text + start;
  line->len = i - start;
  *cursor = i + term;
  return true;
}
