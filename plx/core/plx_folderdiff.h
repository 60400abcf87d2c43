#pragma once

#include <apr_pools.h>
#include <svn_error.h>

#include <cstddef>
#include <cstdint>

#include "plx_folder_filter.h"
#include "plx_folder_walk.h"
#include "plx_object.h"
#include "plx_pool_array.h"

// One comparison of two folder trees (PLX_FOLDERDIFF): its roots, its two filters and the flat
// result of the last computation.
class plx_folderdiff : public plx_object {
 public:
  plx_folderdiff(uint32_t flags, apr_pool_t *pool);
  ~plx_folderdiff() override;

  // Stores the roots (null or empty: that side is absent) and the filters, then computes.
  svn_error_t *Open(const char *left_root, const char *right_root, const char *suffixes, const char *folders);
  // Replaces the filters that changed and computes again when one did; otherwise does nothing.
  svn_error_t *SetFilters(const char *suffixes, const char *folders);

  // False after a computation that failed: there is no list then, not even an empty one.
  bool has_result() const { return result_pool_ != nullptr; }
  size_t count() const { return rows_.size(); }
  const plx_folder_row &row(size_t i) const { return rows_[i]; }

 private:
  svn_error_t *Compute();
  void Drop();

  const char *left_root_ = "";
  const char *right_root_ = "";
  plx_folder_filter suffixes_;
  plx_folder_filter folders_;
  apr_pool_t *result_pool_ = nullptr;  // the rows' names
  plx_pool_array<plx_folder_row> rows_;
};
