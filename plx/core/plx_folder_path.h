#pragma once

#include <apr_pools.h>

// Local paths of a folder comparison use '/', as every local path here does; a folder's name in
// the result ends with one, so that a folder and a file of the same name stay apart.
constexpr char PLX_FOLDER_SEPARATOR = '/';

// dir + '/' + name, without a second separator when dir already ends with one. Paths are built
// in the pool at whatever length the tree needs; null when memory ran out.
const char *plx_folder_join(apr_pool_t *pool, const char *dir, const char *name);
