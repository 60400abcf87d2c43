#pragma once

#include <apr_errno.h>
#include <svn_error.h>

// 20014: the code of every argument and allocation failure of the engine's interface.
constexpr apr_status_t PLX_ERR_INVALID = APR_EGENERAL;

// Error objects name the engine's source file and line even when libsvn_subr was built
// without its own tracing, so that a failure reported by the tool can be traced back here.
svn_error_t *plx_error_make(apr_status_t code, const char *message, const char *file, long line);
svn_error_t *plx_error_makef(apr_status_t code, const char *file, long line, const char *format,
                             ...) __attribute__((format(printf, 4, 5)));

#define PLX_ERROR(code, message) plx_error_make((code), (message), __FILE_NAME__, __LINE__)
#define PLX_ERRORF(code, ...) plx_error_makef((code), __FILE_NAME__, __LINE__, __VA_ARGS__)
#define PLX_INVALID() PLX_ERROR(PLX_ERR_INVALID, "Invalid argument")

// Returns the error of an expression that yields one, as libsvn's SVN_ERR does.
#define PLX_ERR(expr)                 \
  do {                                \
    svn_error_t *plx_err__ = (expr);  \
    if (plx_err__) return plx_err__;  \
  } while (0)
