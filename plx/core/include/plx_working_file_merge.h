#pragma once

// What the automatic merge of a working file takes from the engine besides plxcore.h: the
// three-way line comparison over a token source of its own (lines of bytes), the hash step that
// keeps its token classes agreeing with the engine's, and the engine's error objects. Only that
// merge includes this header; everything else goes through plxcore.h.

#include <apr_errno.h>
#include <apr_pools.h>
#include <svn_error.h>

#include <cstddef>
#include <cstdint>

// Source numbers.
enum { PLX_SOURCE_ORIGINAL = 0, PLX_SOURCE_MODIFIED = 1, PLX_SOURCE_LATEST = 2 };

// A token source. Tokens are opaque to the engine; two tokens are equal when compare says 0.
// hash must give equal tokens equal values: tokens are put into classes by hash and compare, so
// that every line is looked at once however many times it repeats.
struct plx_fns_t {
  svn_error_t *(*open)(void *baton, int source);
  svn_error_t *(*close)(void *baton, int source);
  // Sets *token to the next token, or to null at the end of the source.
  svn_error_t *(*next_token)(void **token, void *baton, int source);
  int (*compare)(void *baton, void *a, void *b);
  // Optional: the engine no longer needs a token (an equal one came earlier).
  void (*discard)(void *baton, void *token);
  // Optional: the engine needs no token any more.
  void (*discard_all)(void *baton);
  uint64_t (*hash)(void *baton, void *token);
  // Optional: how many tokens the source will give, or about as many, so that room for them is
  // made at once rather than grown.
  size_t (*token_count_hint)(void *baton, int source);
};

// Diff3ChunkType.
enum plx_hunk_type_t {
  PLX_HUNK_COMMON = 0,
  PLX_HUNK_MODIFIED = 1,  // two-way: changed
  PLX_HUNK_LATEST = 2,
  PLX_HUNK_BOTH = 3,      // both sides changed alike
  PLX_HUNK_CONFLICT = 4,
};

// Starts are 0-based token indexes. A conflict carries the finer list that resolves it: its
// alike stretches as type 3, the rest as type 4 with the conflict's original range.
struct plx_hunk_t {
  plx_hunk_t *next;
  int type;
  int64_t original_start, original_length;
  int64_t modified_start, modified_length;
  int64_t latest_start, latest_length;
  plx_hunk_t *resolved;
};

svn_error_t *plx_diff3(plx_hunk_t **hunks, void *baton, const plx_fns_t *fns, apr_pool_t *pool);

// The 64-bit mixing step shared by every hash of the engine.
inline uint64_t plx_hash_step(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h * 0xBF58476D1CE4E5B9ull;
}

// Error objects name the engine's source file and line even when libsvn_subr was built
// without its own tracing, so that a failure reported by the tool can be traced back here.
svn_error_t *plx_error_make(apr_status_t code, const char *message, const char *file, long line);
svn_error_t *plx_error_makef(apr_status_t code, const char *file, long line, const char *format,
                             ...) __attribute__((format(printf, 4, 5)));

#define PLX_ERROR(code, message) plx_error_make((code), (message), __FILE_NAME__, __LINE__)
#define PLX_ERRORF(code, ...) plx_error_makef((code), __FILE_NAME__, __LINE__, __VA_ARGS__)

// Returns the error of an expression that yields one, as libsvn's SVN_ERR does.
#define PLX_ERR(expr)                 \
  do {                                \
    svn_error_t *plx_err__ = (expr);  \
    if (plx_err__) return plx_err__;  \
  } while (0)
