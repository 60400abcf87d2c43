#pragma once

#include <apr_pools.h>
#include <svn_error.h>

#include <cstdint>

#include "plx_diff.h"
#include "plx_document.h"

// The line-level comparison of two or three loaded documents (ndocs), under the flags' white
// space and case rules: the documents' lines read into classes, then the comparison of the
// class sequences.
svn_error_t *plx_diff_doc_lines(plx_hunk_t **hunks, plx_document *const *docs, int ndocs, uint32_t flags,
                                apr_pool_t *pool);
