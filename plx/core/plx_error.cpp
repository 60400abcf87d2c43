#include "plx_error.h"

#include <apr_strings.h>

#include <cstdarg>

svn_error_t *plx_error_make(apr_status_t code, const char *message, const char *file, long line) {
  svn_error_t *err = svn_error_create(code, nullptr, message);
  err->file = file;
  err->line = line;
  return err;
}

svn_error_t *plx_error_makef(apr_status_t code, const char *file, long line, const char *format,
                             ...) {
  svn_error_t *err = svn_error_create(code, nullptr, nullptr);
  va_list ap;
  va_start(ap, format);
  err->message = apr_pvsprintf(err->pool, format, ap);
  va_end(ap);
  err->file = file;
  err->line = line;
  return err;
}

// The interface names the codes by number so that callers need no APR header for them; they
// must stay the APR codes that the engine and APR make.
static_assert(PLX_ERR_INVALID == APR_EGENERAL);
static_assert(PLX_ERR_DECODE_FAILED == APR_BADCH);
static_assert(PLX_ERR_DECODE_INCOMPLETE == APR_BADARG);
static_assert(PLX_ERR_NO_CONVERTER == APR_NOTFOUND);
static_assert(PLX_ERR_NO_ENCODING == APR_EINIT);
