#include "plx_folder_filter.h"

#include <apr_strings.h>
#include <svn_string.h>

#include <cstring>

namespace {
constexpr char kSeparators[] = " \t\r\n.,;:*";
}

plx_folder_filter::~plx_folder_filter() { Clear(); }

void plx_folder_filter::Clear() {
  if (pool_) apr_pool_destroy(pool_);
  pool_ = nullptr;
  text_ = "";
  names_ = nullptr;
}

bool plx_folder_filter::Differs(const char *text) const { return std::strcmp(text ? text : "", text_) != 0; }

bool plx_folder_filter::Set(const char *text) {
  Clear();
  if (!text || !*text) return true;
  if (apr_pool_create(&pool_, parent_) != APR_SUCCESS) {
    pool_ = nullptr;
    return false;
  }
  char *copy = apr_pstrdup(pool_, text);
  char *tokens = apr_pstrdup(pool_, text);
  names_ = apr_array_make(pool_, 4, sizeof(const char *));
  if (!copy || !tokens || !names_) {
    Clear();
    return false;
  }
  char *state = nullptr;
  for (char *t = apr_strtok(tokens, kSeparators, &state); t; t = apr_strtok(nullptr, kSeparators, &state)) {
    APR_ARRAY_PUSH(names_, const char *) = t;
  }
  text_ = copy;
  return true;
}

bool plx_folder_filter::Names(const char *name) const {
  if (!names_) return false;
  for (int i = 0; i < names_->nelts; ++i) {
    if (svn_cstring_casecmp(APR_ARRAY_IDX(names_, i, const char *), name) == 0) return true;
  }
  return false;
}

bool plx_folder_filter::NamesSuffixOf(const char *file_name) const {
  const char *dot = std::strrchr(file_name, '.');
  return dot && dot[1] && Names(dot + 1);
}
