#pragma once

// The engine's sequence comparison: token sources in, hunk lists out. The working-file merge of
// the client uses its three-way form through plx_working_file_merge.h, which declares the token
// source and the hunks.

#include "plx_working_file_merge.h"

svn_error_t *plx_diff2(plx_hunk_t **hunks, void *baton, const plx_fns_t *fns, apr_pool_t *pool);
bool plx_diff_contains_changes(const plx_hunk_t *hunks);
