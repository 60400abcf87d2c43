#include "plx_folder_path.h"

#include <apr_strings.h>

#include <cstring>

const char *plx_folder_join(apr_pool_t *pool, const char *dir, const char *name) {
  const size_t n = std::strlen(dir);
  const bool has_separator = n > 0 && dir[n - 1] == PLX_FOLDER_SEPARATOR;
  return apr_pstrcat(pool, dir, has_separator ? "" : "/", name, static_cast<char *>(nullptr));
}
