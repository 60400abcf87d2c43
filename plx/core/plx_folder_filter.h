#pragma once

#include <apr_pools.h>
#include <apr_tables.h>

// One filter of a folder comparison: file suffixes or folder names. Its text is split into
// names at blanks, tabs, line ends and the characters . , ; : * so that "*.obj; *.pdb" and
// "obj pdb" are the same filter. Names match without regard to case.
class plx_folder_filter {
 public:
  explicit plx_folder_filter(apr_pool_t *parent) : parent_(parent) {}
  ~plx_folder_filter();
  plx_folder_filter(const plx_folder_filter &) = delete;
  plx_folder_filter &operator=(const plx_folder_filter &) = delete;

  // Whether text is another filter than the stored one; null and empty both mean no filter.
  bool Differs(const char *text) const;
  // Replaces the filter; false when memory ran out (the filter is then empty).
  bool Set(const char *text);

  // name equals one of the filter's names.
  bool Names(const char *name) const;
  // The text after the file name's last dot, when there is such text, equals one of the names.
  bool NamesSuffixOf(const char *file_name) const;

 private:
  void Clear();

  apr_pool_t *parent_;
  apr_pool_t *pool_ = nullptr;
  const char *text_ = "";
  apr_array_header_t *names_ = nullptr;  // of const char *
};
