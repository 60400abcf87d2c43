#include "plx_charset.h"

#include <apr_strings.h>
#include <apr_xlate.h>
#include <strings.h>

#include <cstdint>
#include <cstring>

#include "plx_byte_decoders.h"
#include "plx_utf16_check.h"

namespace {

constexpr char kDefaultList[] = "utf-8,iso-10646-ucs-2,latin1";
constexpr char kLastResort[] = ",latin1";
// The settings' lists are short; a longer list keeps as many whole names as fit.
constexpr size_t kListCapacity = 1024;
char g_list[kListCapacity] = "utf-8,iso-10646-ucs-2,latin1";

constexpr char kSeparators[] = " ,\t\r\n";

// Our text is UTF-16 in the host's byte order, which is what an encoding list's "ucs2-internal" means.
// apr_xlate copies bytes unchecked between two equal names, so the text side is spelt with the
// alias that no input name maps to: odd or invalid UTF-16 input still goes through iconv.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
constexpr char kInternal[] = "UTF16BE";
constexpr char kHostUtf16[] = "UTF-16BE";
#else
constexpr char kInternal[] = "UTF16LE";
constexpr char kHostUtf16[] = "UTF-16LE";
#endif

// Converter-module names an encoding list may hold that the system iconv does not know. UCS-2
// files that users compare are little-endian (the byte order the common Windows editors write).
const char *SystemName(const char *name) {
  struct Alias {
    const char *from;
    const char *to;
  };
  static const Alias aliases[] = {
      {"ucs2-internal", kHostUtf16}, {"ucs-2-internal", kHostUtf16}, {"iso-10646-ucs-2", "UTF-16LE"},
      {"ucs-2", "UTF-16LE"},         {"ucs2", "UTF-16LE"},           {"iso-10646-ucs-4", "UTF-32LE"},
      {"ucs4-internal", "UTF-32LE"}, {kInternal, kHostUtf16},
  };
  for (const Alias &a : aliases) {
    if (strcasecmp(a.from, name) == 0) return a.to;
  }
  return name;
}

apr_status_t Convert(const char *to, const char *from, const char *in, size_t in_len, char *out,
                     size_t out_len, size_t *out_used, apr_pool_t *pool) {
  *out_used = 0;
  apr_pool_t *sub = nullptr;
  if (apr_pool_create(&sub, pool) != APR_SUCCESS) return APR_ENOMEM;
  apr_xlate_t *conv = nullptr;
  const char *to_name = to == kInternal ? to : SystemName(to);
  const char *from_name = from == kInternal ? from : SystemName(from);
  if (apr_xlate_open(&conv, to_name, from_name, sub) != APR_SUCCESS) {
    apr_pool_destroy(sub);
    return APR_NOTFOUND;
  }
  apr_size_t in_left = in_len;
  apr_size_t out_left = out_len;
  apr_status_t st = in_len ? apr_xlate_conv_buffer(conv, in, &in_left, out, &out_left) : APR_SUCCESS;
  if (st == APR_SUCCESS) {
    // Stateful encodings finish their output only when told that the input has ended.
    st = apr_xlate_conv_buffer(conv, nullptr, nullptr, out + (out_len - out_left), &out_left);
  }
  apr_xlate_close(conv);
  apr_pool_destroy(sub);
  *out_used = out_len - out_left;
  if (st == APR_EINVAL) return APR_BADCH;
  if (st == APR_INCOMPLETE || in_left != 0) return APR_BADARG;
  if (st != APR_SUCCESS) return APR_BADCH;
  return APR_SUCCESS;
}

// A UTF-16 name of the list takes bytes without a mark only when they look like UTF-16 text,
// and UTF-8 (which every ASCII character in UTF-16 is valid in, NULs and all) does not take
// bytes that do. Bytes without a NUL never look like UTF-16 text: holds_nul, looked up once for
// the whole list, spares a pass over the bytes for each name that asks.
bool TrialRefused(const char *name, const char *bytes, size_t count, bool holds_nul) {
  bool big_endian = false;
  if (plx_is_utf16_name(name, &big_endian)) return !holds_nul || !plx_plausibly_utf16(bytes, count, big_endian);
  if (plx_find_byte_decoder(name) != plx_decode_utf8) return false;
  return holds_nul && (plx_plausibly_utf16(bytes, count, false) || plx_plausibly_utf16(bytes, count, true));
}

}  // namespace

void plx_charset_list_set(const char *list) {
  if (!list || !*list) {
    std::memcpy(g_list, kDefaultList, sizeof kDefaultList);
    return;
  }
  size_t room = kListCapacity - sizeof kLastResort;
  size_t n = std::strlen(list);
  if (n > room) {
    n = room;
    while (n > 0 && !std::strchr(kSeparators, list[n])) --n;
  }
  std::memcpy(g_list, list, n);
  std::memcpy(g_list + n, kLastResort, sizeof kLastResort);
}

const char *plx_charset_list_get() { return g_list; }

const char *plx_charset_list_first(apr_pool_t *pool) {
  char *list = apr_pstrdup(pool, g_list);
  char *state = nullptr;
  // The list always ends in a name of its own, so there is a first one.
  return apr_strtok(list, kSeparators, &state);
}

apr_status_t plx_decode_charset(const char *name, const char *bytes, size_t count, char16_t *buffer,
                                size_t size, size_t *out_chars, apr_pool_t *pool) {
  if (plx_byte_decoder decode = plx_find_byte_decoder(name)) return decode(bytes, count, buffer, size, out_chars);
  size_t used = 0;
  apr_status_t st = Convert(kInternal, name, bytes, count, reinterpret_cast<char *>(buffer),
                            size * sizeof(char16_t), &used, pool);
  *out_chars = used / sizeof(char16_t);
  return st;
}

bool plx_bytes_hold_nul(const char *bytes, size_t count) {
  return count > 0 && std::memchr(bytes, 0, count) != nullptr;
}

apr_status_t plx_charset_list_find(const char *bytes, size_t count, bool holds_nul, const plx_charset_trial &trial,
                                   const char **out_name, apr_pool_t *pool) {
  *out_name = "";
  char *list = apr_pstrdup(pool, g_list);
  apr_status_t last = APR_EINIT;
  char *state = nullptr;
  for (char *name = apr_strtok(list, kSeparators, &state); name;
       name = apr_strtok(nullptr, kSeparators, &state)) {
    apr_status_t st = TrialRefused(name, bytes, count, holds_nul) ? APR_BADCH : trial(name);
    if (st == APR_SUCCESS || st == APR_NOTFOUND) {
      *out_name = name;
      return st;
    }
    last = st;
    if (st != APR_BADCH && st != APR_BADARG) return st;
  }
  return last;
}

apr_status_t plx_decode_charset_list(const char *bytes, size_t count, char16_t *buffer, size_t size,
                                     size_t *out_chars, const char **out_name, apr_pool_t *pool) {
  const apr_status_t st = plx_charset_list_find(
      bytes, count, plx_bytes_hold_nul(bytes, count),
      [&](const char *name) { return plx_decode_charset(name, bytes, count, buffer, size, out_chars, pool); },
      out_name, pool);
  if (st != APR_SUCCESS && st != APR_NOTFOUND) *out_chars = 0;
  return st;
}

bool plx_encode_charset(const char *name, const char16_t *text, size_t chars, char *buffer,
                        size_t size, size_t *out_bytes, apr_pool_t *pool) {
  apr_status_t st = Convert(name, kInternal, reinterpret_cast<const char *>(text),
                            chars * sizeof(char16_t), buffer, size, out_bytes, pool);
  return st == APR_SUCCESS;
}

plx_bom_t plx_bom_detect(const char *bytes, size_t count, size_t *bom_len) {
  const unsigned char *b = reinterpret_cast<const unsigned char *>(bytes);
  *bom_len = 0;
  if (count >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
    *bom_len = 3;
    return PLX_BOM_UTF8;
  }
  if (count >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
    *bom_len = 2;
    return PLX_BOM_UTF16LE;
  }
  if (count >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
    *bom_len = 2;
    return PLX_BOM_UTF16BE;
  }
  return PLX_BOM_NONE;
}

const char *plx_bom_bytes(plx_bom_t bom, size_t *len) {
  switch (bom) {
    case PLX_BOM_UTF8: *len = 3; return "\xEF\xBB\xBF";
    case PLX_BOM_UTF16LE: *len = 2; return "\xFF\xFE";
    case PLX_BOM_UTF16BE: *len = 2; return "\xFE\xFF";
    case PLX_BOM_NONE: break;
  }
  *len = 0;
  return "";
}

const char *plx_bom_encoding(plx_bom_t bom) {
  switch (bom) {
    case PLX_BOM_UTF8: return "utf-8";
    case PLX_BOM_UTF16LE: return "utf-16le";
    case PLX_BOM_UTF16BE: return "utf-16be";
    case PLX_BOM_NONE: break;
  }
  return "";
}
