#pragma once

// The engine's sequence comparison: token sources in, hunk lists out. Internal to the engine and
// to the working-file merge of the client, which feeds it lines of bytes.

#include <apr_pools.h>
#include <svn_error.h>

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

svn_error_t *plx_diff2(plx_hunk_t **hunks, void *baton, const plx_fns_t *fns, apr_pool_t *pool);
svn_error_t *plx_diff3(plx_hunk_t **hunks, void *baton, const plx_fns_t *fns, apr_pool_t *pool);
bool plx_diff_contains_changes(const plx_hunk_t *hunks);
