#pragma once

#include <apr.h>
#include <apr_pools.h>

// Compares two files as listed: different sizes are different without reading; two empty files
// are identical; otherwise their bytes decide. Returns the entry status: 0 identical,
// 1 different, -1 when either file cannot be read. Buffers come from scratch.
int plx_folder_compare_files(const char *left, apr_off_t left_size, const char *right, apr_off_t right_size,
                             apr_pool_t *scratch);
