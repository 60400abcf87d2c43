#include "plx_byte_charset.h"

#include <strings.h>

plx_byte_charset plx_byte_charset_of(const char *name) {
  static const char *const utf8[] = {"utf-8", "utf8"};
  static const char *const latin1[] = {"latin1", "iso-8859-1", "iso8859-1", "iso_8859-1", "l1"};
  for (const char *n : utf8) {
    if (strcasecmp(n, name) == 0) return PLX_BYTE_CHARSET_UTF8;
  }
  for (const char *n : latin1) {
    if (strcasecmp(n, name) == 0) return PLX_BYTE_CHARSET_LATIN1;
  }
  return PLX_BYTE_CHARSET_NONE;
}
