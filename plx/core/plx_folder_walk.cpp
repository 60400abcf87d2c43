#include "plx_folder_walk.h"

#include <apr_strings.h>

#include "plx_folder_file_compare.h"
#include "plx_folder_path.h"
#include "plxcore.h"

apr_status_t plx_folder_walk::Folder(const plx_folder_side &left, const plx_folder_side &right, apr_pool_t *parent) {
  apr_pool_t *scratch = nullptr;
  if (apr_pool_create(&scratch, parent) != APR_SUCCESS) return APR_ENOMEM;
  const apr_status_t rv = FolderIn(left, right, scratch);
  apr_pool_destroy(scratch);
  return rv;
}

// The arrays live in pools below scratch and must go before it does, hence this separate frame.
apr_status_t plx_folder_walk::FolderIn(const plx_folder_side &left, const plx_folder_side &right, apr_pool_t *scratch) {
  plx_pool_array<plx_folder_item> left_items(scratch), right_items(scratch);
  apr_status_t rv = APR_SUCCESS;
  if (left.dir) rv = plx_folder_read(left.dir, suffixes_, folders_, scratch, &left_items);
  if (rv == APR_SUCCESS && right.dir) rv = plx_folder_read(right.dir, suffixes_, folders_, scratch, &right_items);
  if (rv != APR_SUCCESS) return rv;
  plx_pool_array<plx_folder_pair> pairs(scratch);
  if (!plx_folder_pair_up(left_items, right_items, scratch, &pairs)) return APR_ENOMEM;
  apr_pool_t *iterpool = nullptr;
  if (apr_pool_create(&iterpool, scratch) != APR_SUCCESS) return APR_ENOMEM;
  for (const plx_folder_pair &pair : pairs) {
    apr_pool_clear(iterpool);
    // Only a shortage of memory ends the walk; an unreadable sub-folder is already in its row.
    if (Entry(pair, left, right, iterpool) == APR_ENOMEM) return APR_ENOMEM;
  }
  return APR_SUCCESS;
}

const char *plx_folder_walk::RowName(const plx_folder_side &side, const plx_folder_item *item) const {
  if (!item) return "";
  const char *separator = item->kind == PLX_FOLDER_KIND_FOLDER ? "/" : "";
  return apr_pstrcat(names_, side.prefix, item->name, separator, static_cast<char *>(nullptr));
}

int plx_folder_walk::CompareFiles(const plx_folder_pair &pair, const plx_folder_side &left,
                                  const plx_folder_side &right, apr_pool_t *iterpool) const {
  const char *a = plx_folder_join(iterpool, left.dir, pair.left->name);
  const char *b = plx_folder_join(iterpool, right.dir, pair.right->name);
  if (!a || !b) return PLX_FOLDER_UNREADABLE;
  return plx_folder_compare_files(a, pair.left->size, b, pair.right->size, iterpool);
}

apr_status_t plx_folder_walk::Entry(const plx_folder_pair &pair, const plx_folder_side &left,
                                    const plx_folder_side &right, apr_pool_t *iterpool) {
  const plx_folder_item *l = pair.left, *r = pair.right;
  plx_folder_row row = {RowName(left, l), RowName(right, r), PLX_FOLDER_NOT_COMPARED};
  if (!row.left || !row.right) return APR_ENOMEM;
  const bool folder = (l ? l : r)->kind == PLX_FOLDER_KIND_FOLDER;
  if (l && r && l->kind != r->kind) {
    row.status = PLX_FOLDER_KIND_DIFFERS;
  } else if (folder) {
    row.status = PLX_FOLDER_FOLDER;
  } else if (l && r) {
    row.status = CompareFiles(pair, left, right, iterpool);
  } else {
    row.status = l ? PLX_FOLDER_LEFT_ONLY : PLX_FOLDER_RIGHT_ONLY;
  }
  if (!rows_->push_back(row)) return APR_ENOMEM;
  if (row.status != PLX_FOLDER_FOLDER) return APR_SUCCESS;

  // The folder's own row stands first; its contents follow it.
  const size_t at = rows_->size() - 1;
  const plx_folder_side sub_left = {l ? plx_folder_join(iterpool, left.dir, l->name) : nullptr, row.left};
  const plx_folder_side sub_right = {r ? plx_folder_join(iterpool, right.dir, r->name) : nullptr, row.right};
  if ((l && !sub_left.dir) || (r && !sub_right.dir)) return APR_ENOMEM;
  const apr_status_t rv = Folder(sub_left, sub_right, iterpool);
  if (rv != APR_SUCCESS && rv != APR_ENOMEM) (*rows_)[at].status = PLX_FOLDER_UNREADABLE;
  return rv == APR_ENOMEM ? APR_ENOMEM : APR_SUCCESS;
}
