#include "plx_folderdiff.h"

#include <apr_strings.h>

#include "plx_error.h"

plx_folderdiff::plx_folderdiff(uint32_t flags, apr_pool_t *pool)
    : plx_object(PLX_MAGIC_FOLDERDIFF, flags, pool), suffixes_(pool), folders_(pool), rows_(pool) {}

plx_folderdiff::~plx_folderdiff() { Drop(); }

void plx_folderdiff::Drop() {
  rows_.clear();
  if (result_pool_) apr_pool_destroy(result_pool_);
  result_pool_ = nullptr;
}

svn_error_t *plx_folderdiff::Open(const char *left_root, const char *right_root, const char *suffixes,
                                  const char *folders) {
  left_root_ = apr_pstrdup(pool, left_root ? left_root : "");
  right_root_ = apr_pstrdup(pool, right_root ? right_root : "");
  if (!left_root_ || !right_root_ || !suffixes_.Set(suffixes) || !folders_.Set(folders)) return PLX_OUT_OF_MEMORY();
  return Compute();
}

svn_error_t *plx_folderdiff::SetFilters(const char *suffixes, const char *folders) {
  bool changed = false;
  if (suffixes_.Differs(suffixes)) {
    if (!suffixes_.Set(suffixes)) return PLX_OUT_OF_MEMORY();
    changed = true;
  }
  if (folders_.Differs(folders)) {
    if (!folders_.Set(folders)) return PLX_OUT_OF_MEMORY();
    changed = true;
  }
  return changed ? Compute() : nullptr;
}

// Every computation reads both trees afresh, down to the deepest folder, so that new filters
// and whatever changed on the disk reach every level of the result.
svn_error_t *plx_folderdiff::Compute() {
  Drop();
  if (!*left_root_ && !*right_root_) return PLX_ERROR(PLX_ERR_INVALID, "Directory Error");
  if (apr_pool_create(&result_pool_, pool) != APR_SUCCESS) {
    result_pool_ = nullptr;
    return PLX_OUT_OF_MEMORY();
  }
  plx_folder_walk walk(suffixes_, folders_, result_pool_, &rows_);
  const plx_folder_side left = {*left_root_ ? left_root_ : nullptr, ""};
  const plx_folder_side right = {*right_root_ ? right_root_ : nullptr, ""};
  const apr_status_t rv = walk.Folder(left, right, result_pool_);
  if (rv == APR_SUCCESS) return nullptr;
  Drop();
  return rv == APR_ENOMEM ? PLX_OUT_OF_MEMORY() : PLX_ERROR(PLX_ERR_INVALID, "Directory Error");
}
