#pragma once

#include <apr_errno.h>
#include <apr_pools.h>

#include "plx_folder_filter.h"
#include "plx_folder_pairing.h"
#include "plx_pool_array.h"

// One row of the flat result: the relative names on both sides ("" where a side is absent;
// a folder's name ends with the separator) and the entry's status.
struct plx_folder_row {
  const char *left;
  const char *right;
  int status;
};

// One side of a folder pair: the folder on disk (null when this side has no such folder) and
// the relative name of its entries' prefix ("" at the top, else ending with the separator).
struct plx_folder_side {
  const char *dir;
  const char *prefix;
};

// Builds the flat result of a folder comparison: each entry of a folder pair, and right after a
// folder the rows of its own contents. A folder below the top that cannot be read keeps its row
// with status -1, and the walk goes on with the next entry.
class plx_folder_walk {
 public:
  plx_folder_walk(const plx_folder_filter &suffixes, const plx_folder_filter &folders, apr_pool_t *names,
                  plx_pool_array<plx_folder_row> *rows)
      : suffixes_(suffixes), folders_(folders), names_(names), rows_(rows) {}

  // Appends the rows of one folder pair, working in a child of parent. Returns APR_SUCCESS,
  // APR_ENOMEM, or the error that made one of the two folders themselves unreadable.
  apr_status_t Folder(const plx_folder_side &left, const plx_folder_side &right, apr_pool_t *parent);

 private:
  apr_status_t FolderIn(const plx_folder_side &left, const plx_folder_side &right, apr_pool_t *scratch);
  apr_status_t Entry(const plx_folder_pair &pair, const plx_folder_side &left, const plx_folder_side &right,
                     apr_pool_t *iterpool);
  int CompareFiles(const plx_folder_pair &pair, const plx_folder_side &left, const plx_folder_side &right,
                   apr_pool_t *iterpool) const;
  const char *RowName(const plx_folder_side &side, const plx_folder_item *item) const;

  const plx_folder_filter &suffixes_;
  const plx_folder_filter &folders_;
  apr_pool_t *names_;  // holds the rows' names for as long as the result lives
  plx_pool_array<plx_folder_row> *rows_;
};
