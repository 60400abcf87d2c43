#include "plx_folder_file_compare.h"

#include <apr_file_io.h>

#include <cstring>

#include "plxcore.h"

namespace {

constexpr apr_size_t kChunk = 64 * 1024;

// Reads the next chunk; got is short only at the end of the file.
bool ReadChunk(apr_file_t *f, char *buffer, apr_size_t *got) {
  const apr_status_t rv = apr_file_read_full(f, buffer, kChunk, got);
  return rv == APR_SUCCESS || APR_STATUS_IS_EOF(rv);
}

// Files are read rather than mapped: a mapped file that another program shortens meanwhile
// would end the tool with a bus error instead of giving a status.
int CompareContents(apr_file_t *a, apr_file_t *b, apr_pool_t *scratch) {
  char *buffer_a = static_cast<char *>(apr_palloc(scratch, kChunk));
  char *buffer_b = static_cast<char *>(apr_palloc(scratch, kChunk));
  if (!buffer_a || !buffer_b) return PLX_FOLDER_UNREADABLE;
  for (;;) {
    apr_size_t got_a = 0, got_b = 0;
    if (!ReadChunk(a, buffer_a, &got_a) || !ReadChunk(b, buffer_b, &got_b)) return PLX_FOLDER_UNREADABLE;
    if (got_a != got_b || std::memcmp(buffer_a, buffer_b, got_a) != 0) return PLX_FOLDER_DIFFERENT;
    if (got_a < kChunk) return PLX_FOLDER_IDENTICAL;
  }
}

}  // namespace

int plx_folder_compare_files(const char *left, apr_off_t left_size, const char *right, apr_off_t right_size,
                             apr_pool_t *scratch) {
  if (left_size != right_size) return PLX_FOLDER_DIFFERENT;
  if (left_size == 0) return PLX_FOLDER_IDENTICAL;
  apr_file_t *a = nullptr, *b = nullptr;
  int status = PLX_FOLDER_UNREADABLE;
  if (apr_file_open(&a, left, APR_FOPEN_READ | APR_FOPEN_BINARY, APR_OS_DEFAULT, scratch) == APR_SUCCESS &&
      apr_file_open(&b, right, APR_FOPEN_READ | APR_FOPEN_BINARY, APR_OS_DEFAULT, scratch) == APR_SUCCESS) {
    status = CompareContents(a, b, scratch);
  }
  if (b) apr_file_close(b);
  if (a) apr_file_close(a);
  return status;
}
