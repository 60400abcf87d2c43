#pragma once

#include <apr_errno.h>
#include <apr_pools.h>

#include "plx_folder_filter.h"
#include "plx_pool_array.h"

enum : int { PLX_FOLDER_KIND_FILE = 1, PLX_FOLDER_KIND_FOLDER = 2 };

// One entry of a folder as read from the disk.
struct plx_folder_item {
  const char *name;
  int kind;
  apr_off_t size;
};

// Reads the entries of the folder at path into items, their names in pool. Left out are "."
// and "..", files whose suffix the suffix filter names, folders that the folder filter names,
// and whatever is neither a regular file nor a folder: symbolic links are not followed, so a
// link can neither pull a tree from outside the roots into the comparison nor lead round a
// loop. Returns APR_SUCCESS, APR_ENOMEM, or the error that made the folder unreadable (an
// entry that cannot be examined counts as one: its kind would otherwise be a guess).
apr_status_t plx_folder_read(const char *path, const plx_folder_filter &suffixes, const plx_folder_filter &folders,
                             apr_pool_t *pool, plx_pool_array<plx_folder_item> *items);
