#pragma once

// The engine's sequence comparison: token sources in, hunk lists out. The working-file merge of
// the client uses its three-way form through plx_working_file_merge.h, which declares the token
// source and the hunks.

#include "plx_working_file_merge.h"

svn_error_t *plx_diff2(plx_hunk_t **hunks, void *baton, const plx_fns_t *fns, apr_pool_t *pool);

// The same comparisons of sequences already read into classes (equal tokens have equal classes,
// all below nclasses), as the character comparisons have them: a character is its own class.
svn_error_t *plx_diff2_classes(plx_hunk_t **hunks, const uint32_t *a, size_t na, const uint32_t *b, size_t nb,
                               uint32_t nclasses, apr_pool_t *pool);
svn_error_t *plx_diff3_classes(plx_hunk_t **hunks, const uint32_t *const seqs[3], const size_t lengths[3],
                               uint32_t nclasses, apr_pool_t *pool);
bool plx_diff_contains_changes(const plx_hunk_t *hunks);
