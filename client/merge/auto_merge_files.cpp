#include "auto_merge_files.h"

#include <apr_file_io.h>
#include <apr_general.h>
#include <apr_mmap.h>

#include <cstring>
#include <string_view>

#include "platform/atomic_file.h"
#include "platform/file_attributes.h"
#include "plx_working_file_merge.h"

namespace {

struct ByteLine {
  const char *data;
  size_t len;  // terminator included
};

// One input, mapped whole, and the read cursor of the token source.
struct Input {
  const char *path = nullptr;
  const char *data = nullptr;
  size_t size = 0;
  size_t cursor = 0;
  apr_mmap_t *map = nullptr;
  apr_file_t *file = nullptr;
};

struct Inputs {
  Input in[3];
  apr_pool_t *tokens = nullptr;
  ByteLine *last = nullptr;
  bool last_discarded = false;
};

// The length of the line at `at`: up to and including LF, CR LF or a lone CR.
size_t LineLength(const char *data, size_t size, size_t at) {
  for (size_t i = at; i < size; ++i) {
    if (data[i] == '\n') return i + 1 - at;
    if (data[i] == '\r') return (i + 1 < size && data[i + 1] == '\n' ? i + 2 : i + 1) - at;
  }
  return size - at;
}

svn_error_t *Open(void *baton, int source) {
  static_cast<Inputs *>(baton)->in[source].cursor = 0;
  return nullptr;
}

svn_error_t *Close(void *, int) { return nullptr; }

svn_error_t *Next(void **token, void *baton, int source) {
  Inputs *s = static_cast<Inputs *>(baton);
  Input &in = s->in[source];
  *token = nullptr;
  if (in.cursor >= in.size) return nullptr;
  if (!s->last || !s->last_discarded) {
    s->last = static_cast<ByteLine *>(apr_palloc(s->tokens, sizeof(ByteLine)));
  }
  s->last_discarded = false;
  s->last->data = in.data + in.cursor;
  s->last->len = LineLength(in.data, in.size, in.cursor);
  in.cursor += s->last->len;
  *token = s->last;
  return nullptr;
}

// By length first, then byte by byte.
int Compare(void *, void *a, void *b) {
  const ByteLine *x = static_cast<ByteLine *>(a), *y = static_cast<ByteLine *>(b);
  if (x->len != y->len) return x->len < y->len ? -1 : 1;
  return std::memcmp(x->data, y->data, x->len);
}

uint64_t Hash(void *, void *t) {
  const ByteLine *l = static_cast<ByteLine *>(t);
  uint64_t h = l->len;
  for (size_t i = 0; i < l->len; ++i) h = plx_hash_step(h, static_cast<unsigned char>(l->data[i]));
  return h;
}

void Discard(void *baton, void *token) {
  Inputs *s = static_cast<Inputs *>(baton);
  if (s->last == token) s->last_discarded = true;
}

void DiscardAll(void *baton) {
  Inputs *s = static_cast<Inputs *>(baton);
  apr_pool_clear(s->tokens);
  s->last = nullptr;
}

const plx_fns_t kByteLines = {Open, Close, Next, Compare, Discard, DiscardAll, Hash, nullptr};

svn_error_t *MapInput(Input &in, apr_pool_t *pool) {
  apr_status_t st = apr_file_open(&in.file, in.path, APR_FOPEN_READ | APR_FOPEN_BINARY, APR_OS_DEFAULT, pool);
  if (st != APR_SUCCESS) {
    char msg[256];
    return PLX_ERRORF(st, "Can't open file '%s': %s", in.path, apr_strerror(st, msg, sizeof msg));
  }
  apr_finfo_t info;
  if (apr_file_info_get(&info, APR_FINFO_SIZE, in.file) != APR_SUCCESS || info.size < 0) {
    return PLX_ERRORF(APR_EGENERAL, "Failed to get file info '%s'.", in.path);
  }
  in.size = static_cast<size_t>(info.size);
  if (in.size == 0) return nullptr;
  if (apr_mmap_create(&in.map, in.file, 0, in.size, APR_MMAP_READ, pool) != APR_SUCCESS) {
    in.map = nullptr;
    return PLX_ERRORF(APR_EGENERAL, "Failed to mmap file '%s'.", in.path);
  }
  in.data = static_cast<const char *>(in.map->mm);
  return nullptr;
}

svn_error_t *UnmapInput(Input &in) {
  svn_error_t *err = nullptr;
  if (in.map && apr_mmap_delete(in.map) != APR_SUCCESS) {
    err = PLX_ERRORF(APR_EGENERAL, "failed to delete mmap '%s'.", in.path);
  }
  in.map = nullptr;
  if (in.file && apr_file_close(in.file) != APR_SUCCESS && !err) {
    err = PLX_ERRORF(APR_EGENERAL, "failed to close file '%s'.", in.path);
  }
  in.file = nullptr;
  return err;
}

// Copies the lines [start, start + count) of an input; lines are cut exactly as the diff cut them.
bool CopyLines(Input &in, int64_t &line, int64_t start, int64_t count, platform::AtomicFileWriter &out) {
  while (line < start) {
    in.cursor += LineLength(in.data, in.size, in.cursor);
    ++line;
  }
  size_t from = in.cursor;
  for (int64_t i = 0; i < count; ++i) {
    in.cursor += LineLength(in.data, in.size, in.cursor);
    ++line;
  }
  return out.Write(std::string_view(in.data + from, in.cursor - from));
}

svn_error_t *Merge(Inputs &inputs, const char *output, int *result, apr_pool_t *pool) {
  for (Input &in : inputs.in) PLX_ERR(MapInput(in, pool));
  plx_hunk_t *hunks = nullptr;
  PLX_ERR(plx_diff3(&hunks, &inputs, &kByteLines, pool));
  bool changed = false;
  for (const plx_hunk_t *h = hunks; h; h = h->next) {
    if (h->type == PLX_HUNK_CONFLICT) {
      *result = kAutoMergeConflict;
      return nullptr;
    }
    changed |= h->type != PLX_HUNK_COMMON;
  }
  // The new text is renamed over the output, which would replace even a file that may not be
  // written to; such a file is refused as opening it for writing would be.
  platform::AtomicFileWriter out;
  if (platform::IsReadOnly(output) || !out.Open(output)) return PLX_ERROR(APR_EGENERAL, "svn_diff3_file_output: error writing file.");
  int64_t line[3] = {0, 0, 0};
  for (Input &in : inputs.in) in.cursor = 0;
  bool ok = true;
  for (const plx_hunk_t *h = hunks; h && ok; h = h->next) {
    switch (h->type) {
      case PLX_HUNK_COMMON:
        ok = CopyLines(inputs.in[0], line[0], h->original_start, h->original_length, out);
        break;
      case PLX_HUNK_LATEST:
        ok = CopyLines(inputs.in[2], line[2], h->latest_start, h->latest_length, out);
        break;
      default:  // changed in the working copy only, or alike in both
        ok = CopyLines(inputs.in[1], line[1], h->modified_start, h->modified_length, out);
        break;
    }
  }
  if (!ok || !out.Commit()) return PLX_ERROR(APR_EGENERAL, "svn_diff3_file_output: error writing file.");
  *result = changed ? kAutoMergeMerged : kAutoMergeNothingToMerge;
  return nullptr;
}

}  // namespace

int AutoMergeFiles(const std::string &base, const std::string &modified, const std::string &latest,
                   const std::string &output, std::string *error) {
  if (apr_initialize() != APR_SUCCESS) {
    if (error) *error = "cannot start the portable runtime";
    return kAutoMergeError;
  }
  apr_pool_t *pool = nullptr;
  int result = kAutoMergeError;
  if (apr_pool_create(&pool, nullptr) == APR_SUCCESS) {
    Inputs inputs;
    inputs.in[0].path = base.c_str();
    inputs.in[1].path = modified.c_str();
    inputs.in[2].path = latest.c_str();
    apr_pool_create(&inputs.tokens, pool);
    svn_error_t *err = Merge(inputs, output.c_str(), &result, pool);
    for (Input &in : inputs.in) {
      svn_error_t *e = UnmapInput(in);
      if (!err) err = e; else svn_error_clear(e);
    }
    if (err) {
      if (error) *error = err->message ? err->message : "";
      svn_error_clear(err);
      result = kAutoMergeError;
    }
    apr_pool_destroy(pool);
  }
  apr_terminate();
  return result;
}
