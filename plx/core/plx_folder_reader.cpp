#include "plx_folder_reader.h"

#include <apr_file_info.h>
#include <apr_strings.h>

#include <cstring>

#include "plx_folder_path.h"

namespace {

bool IsDotOrDotDot(const char *name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

// Examines one entry by its full path; the link itself, never its target.
apr_status_t Examine(const char *dir, const char *name, apr_pool_t *iterpool, apr_finfo_t *info) {
  const char *path = plx_folder_join(iterpool, dir, name);
  if (!path) return APR_ENOMEM;
  return apr_stat(info, path, APR_FINFO_LINK | APR_FINFO_TYPE | APR_FINFO_SIZE, iterpool);
}

bool Filtered(const plx_folder_item &item, const plx_folder_filter &suffixes, const plx_folder_filter &folders) {
  return item.kind == PLX_FOLDER_KIND_FOLDER ? folders.Names(item.name) : suffixes.NamesSuffixOf(item.name);
}

apr_status_t ReadEntries(apr_dir_t *dir, const char *path, const plx_folder_filter &suffixes,
                         const plx_folder_filter &folders, apr_pool_t *pool, apr_pool_t *iterpool,
                         plx_pool_array<plx_folder_item> *items) {
  for (;;) {
    apr_pool_clear(iterpool);
    apr_finfo_t entry;
    // Only the name: APR would otherwise examine the entry through a path buffer of fixed size.
    apr_status_t rv = apr_dir_read(&entry, APR_FINFO_NAME, dir);
    if (APR_STATUS_IS_ENOENT(rv)) return APR_SUCCESS;
    if (rv != APR_SUCCESS && rv != APR_INCOMPLETE) return rv;
    if (IsDotOrDotDot(entry.name)) continue;
    apr_finfo_t info;
    rv = Examine(path, entry.name, iterpool, &info);
    if (rv != APR_SUCCESS && rv != APR_INCOMPLETE) return rv;
    if (info.filetype != APR_REG && info.filetype != APR_DIR) continue;
    plx_folder_item item = {entry.name, info.filetype == APR_DIR ? PLX_FOLDER_KIND_FOLDER : PLX_FOLDER_KIND_FILE,
                            info.filetype == APR_REG ? info.size : 0};
    if (Filtered(item, suffixes, folders)) continue;
    item.name = apr_pstrdup(pool, entry.name);
    if (!item.name || !items->push_back(item)) return APR_ENOMEM;
  }
}

}  // namespace

apr_status_t plx_folder_read(const char *path, const plx_folder_filter &suffixes, const plx_folder_filter &folders,
                             apr_pool_t *pool, plx_pool_array<plx_folder_item> *items) {
  apr_pool_t *dir_pool = nullptr;
  if (apr_pool_create(&dir_pool, pool) != APR_SUCCESS) return APR_ENOMEM;
  apr_dir_t *dir = nullptr;
  apr_status_t rv = apr_dir_open(&dir, path, dir_pool);
  if (rv == APR_SUCCESS) {
    apr_pool_t *iterpool = nullptr;
    rv = apr_pool_create(&iterpool, dir_pool) == APR_SUCCESS
             ? ReadEntries(dir, path, suffixes, folders, pool, iterpool, items)
             : APR_ENOMEM;
    apr_dir_close(dir);
  }
  apr_pool_destroy(dir_pool);
  return rv;
}
