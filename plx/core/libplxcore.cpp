// The engine's plain-function interface: argument checks, the global pool, the registry of
// live objects and creation that never leaves a half-made object behind.
#include <apr_allocator.h>
#include <apr_general.h>
#include <apr_hash.h>
#include <apr_thread_mutex.h>

#include <new>

#include "plx_charset.h"
#include "plx_error.h"
#include "plx_folderdiff.h"
#include "plx_object.h"
#include "plxcore.h"

namespace {

int g_users = 0;
apr_pool_t *g_pool = nullptr;
// Bytes of freed blocks that the engine's allocator keeps for reuse.
constexpr apr_size_t kAllocatorReserve = apr_size_t{1} << 17;
// Every live object by its address. A handle is looked up here before its magic number is
// read, so a stale or foreign pointer is refused instead of being read through.
apr_hash_t *g_live = nullptr;

plx_object *Lookup(const void *handle) {
  if (!handle || !g_live) return nullptr;
  return static_cast<plx_object *>(apr_hash_get(g_live, &handle, sizeof handle));
}

plx_plx *AsPlx(PLX_PLX *handle) {
  plx_object *obj = Lookup(handle);
  return obj && obj->magic == PLX_MAGIC_PLX ? static_cast<plx_plx *>(obj) : nullptr;
}

// The registry's key lives in the object itself, as apr_hash keeps keys by reference.
void Register(plx_object *obj) {
  obj->self = obj;
  apr_hash_set(g_live, &obj->self, sizeof obj->self, obj);
}

// Room for an object in a pool of its own below the global pool; null (and no pool) when
// either cannot be had.
void *ObjectMemory(size_t size, apr_pool_t **pool) {
  *pool = nullptr;
  if (!g_pool || apr_pool_create(pool, g_pool) != APR_SUCCESS) return nullptr;
  void *mem = apr_palloc(*pool, size);
  if (!mem) {
    apr_pool_destroy(*pool);
    *pool = nullptr;
  }
  return mem;
}

template <typename T>
svn_error_t *CreatePlx(PLX_PLX **out, const char *const *paths, apr_uint32_t flags, int threshold) {
  if (!out) return PLX_INVALID();
  *out = nullptr;
  apr_pool_t *pool = nullptr;
  void *mem = ObjectMemory(sizeof(T), &pool);
  if (!mem) return PLX_ERROR(PLX_ERR_INVALID, "Cannot allocate PLX_PLX");
  T *obj = new (mem) T(flags, threshold, pool);
  svn_error_t *err = obj->LoadAll(paths);
  if (!err) err = obj->computeDiff();
  if (err) {
    obj->~T();
    apr_pool_destroy(pool);
    return err;
  }
  Register(obj);
  *out = reinterpret_cast<PLX_PLX *>(static_cast<plx_object *>(obj));
  return nullptr;
}

void Unregister(plx_object *obj) { apr_hash_set(g_live, &obj->self, sizeof obj->self, nullptr); }

// The first fragment of a line that is its line start (marks may stand before it).
plx_fragment *LineStartFragment(plx_document *doc, apr_int64_t line) {
  for (plx_fragment *f = doc->LineStart(line); f && f->kind != PLX_FRAG_END; f = f->next) {
    if (f->kind == PLX_FRAG_LINE_START || f->is_line()) return f;
  }
  return nullptr;
}

// The nearest change-begin mark at or before f (f itself when it is one); null when none
// precedes it.
plx_fragment *ChangeBeginAtOrBefore(plx_fragment *f) {
  while (f && f->kind != PLX_FRAG_CHANGE_BEGIN) f = f->prev;
  return f;
}

}  // namespace

#define CHECK(cond)                          \
  do {                                       \
    if (!(cond)) return PLX_INVALID();       \
  } while (0)

namespace {

// Both walks differ only in how document ndx finds the fragment to start from; a start that
// does not exist refuses the walk like any other bad argument.
svn_error_t *WalkFrom(PLX_PLX *handle, int ndx, plx_enum_callback_t callback,
                      plx_fragment *(plx_document::*find_start)(int64_t), apr_int64_t key, void *user) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  CHECK(plx->isValidNdx(ndx));
  CHECK(callback);
  plx_document *doc = plx->docs[ndx];
  plx_fragment *start = (doc->*find_start)(key);
  CHECK(start);
  doc->Walk(start, callback, user);
  return nullptr;
}

}  // namespace

extern "C" {

void plxcore_initialize(void) {
  if (g_users++ > 0) return;
  apr_initialize();
  // The engine's pools take their memory from an allocator of their own that gives freed blocks
  // back to the system beyond a small reserve: growing a large array frees the smaller copy it
  // came from, and a comparison frees its token tables, which would otherwise stay resident
  // until the process ends and count in its peak a second time.
  apr_allocator_t *allocator = nullptr;
  if (apr_allocator_create(&allocator) == APR_SUCCESS) {
    apr_allocator_max_free_set(allocator, kAllocatorReserve);
    apr_pool_create_ex(&g_pool, nullptr, nullptr, allocator);
    apr_allocator_owner_set(allocator, g_pool);
    // Callers may use objects from several threads one at a time; the allocator is shared.
    apr_thread_mutex_t *mutex = nullptr;
    if (apr_thread_mutex_create(&mutex, APR_THREAD_MUTEX_DEFAULT, g_pool) == APR_SUCCESS) {
      apr_allocator_mutex_set(allocator, mutex);
    }
  } else {
    apr_pool_create(&g_pool, nullptr);
  }
  apr_pool_tag(g_pool, "libplxcore.cpp");
  g_live = apr_hash_make(g_pool);
}

void plxcore_terminate(void) {
  if (g_users == 0 || --g_users > 0) return;
  apr_pool_destroy(g_pool);
  g_pool = nullptr;
  g_live = nullptr;
  apr_terminate();
}

void plx_set_charset_list(const char *list) { plx_charset_list_set(list); }

svn_error_t *plxcore_plx_create2(PLX_PLX **out, const char *path1, const char *path2, apr_uint32_t flags,
                                 int threshold) {
  const char *paths[] = {path1, path2};
  return CreatePlx<plx_plx2>(out, paths, flags, threshold);
}

svn_error_t *plxcore_plx_create3(PLX_PLX **out, const char *original, const char *modified, const char *latest,
                                 apr_uint32_t flags, int threshold) {
  const char *paths[] = {original, modified, latest};
  return CreatePlx<plx_plx3>(out, paths, flags, threshold);
}

svn_error_t *plxcore_plx_destroy(PLX_PLX *handle) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  // An observer must not destroy the object whose notification is calling it.
  CHECK(!plx->Notifying());
  Unregister(plx);
  apr_pool_t *pool = plx->pool;
  plx->~plx_plx();
  apr_pool_destroy(pool);
  return nullptr;
}

svn_error_t *plxcore_plx_get_line_count(PLX_PLX *handle, int ndx, apr_int64_t *count) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  CHECK(plx->isValidNdx(ndx));
  if (count) *count = plx->docs[ndx]->line_count();
  return nullptr;
}

svn_error_t *plxcore_plx_get_max_line_width(PLX_PLX *handle, int ndx, int tab_width, apr_int64_t *width) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  CHECK(plx->isValidNdx(ndx));
  CHECK(tab_width > 0);
  if (width) *width = plx->docs[ndx]->MaxLineWidth(tab_width);
  return nullptr;
}

svn_error_t *plxcore_plx_get_marks_at_line(PLX_PLX *handle, int ndx, apr_int64_t line, apr_int64_t *line_mark,
                                           apr_int64_t *begin_mark, apr_int64_t *end_mark, int *found) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  CHECK(plx->isValidNdx(ndx));
  apr_int64_t lm = 0, bm = 0, em = 0;
  plx_fragment *ls = LineStartFragment(plx->docs[ndx], line);
  if (ls) {
    lm = ls->mark;
    if (plx_fragment *begin = ChangeBeginAtOrBefore(ls)) bm = begin->mark;
    for (plx_fragment *f = ls; f; f = f->next) {
      if (f->kind == PLX_FRAG_CHANGE_END) {
        em = f->mark;
        break;
      }
    }
  }
  if (line_mark) *line_mark = lm;
  if (begin_mark) *begin_mark = bm;
  if (end_mark) *end_mark = em;
  if (found) *found = ls != nullptr;
  return nullptr;
}

svn_error_t *plxcore_plx_get_mark_line(PLX_PLX *handle, int ndx, apr_int64_t mark, apr_int64_t *line, int *found) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  CHECK(plx->isValidNdx(ndx));
  plx_fragment *f = plx->docs[ndx]->FindMark(mark);
  if (line) *line = f ? plx->docs[ndx]->LineOf(f) : 0;
  if (found) *found = f != nullptr;
  return nullptr;
}

svn_error_t *plxcore_plx_get_mark_info(PLX_PLX *handle, int ndx, apr_int64_t mark, apr_int64_t *begin_mark,
                                       apr_uint32_t *mark_word, int *found) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  CHECK(plx->isValidNdx(ndx));
  plx_fragment *f = plx->docs[ndx]->FindMark(mark);
  plx_fragment *enclosing = ChangeBeginAtOrBefore(f);
  plx_fragment *begin = enclosing ? enclosing : f;
  if (begin_mark) *begin_mark = begin ? begin->mark : 0;
  if (mark_word) *mark_word = begin ? begin->word : 0;
  if (found) *found = f != nullptr;
  return nullptr;
}

svn_error_t *plxcore_plx_enum_from_line(PLX_PLX *handle, int ndx, plx_enum_callback_t callback, apr_int64_t line,
                                        void *user) {
  return WalkFrom(handle, ndx, callback, &plx_document::LineStart, line, user);
}

svn_error_t *plxcore_plx_enum_from_mark(PLX_PLX *handle, int ndx, plx_enum_callback_t callback, apr_int64_t mark,
                                        void *user) {
  return WalkFrom(handle, ndx, callback, &plx_document::FindMark, mark, user);
}

svn_error_t *plxcore_plx_add_recompute_observer(PLX_PLX *handle, plx_observer_t callback, void *user) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  CHECK(callback);
  CHECK(user);
  CHECK(plx->recompute_observers.Add(callback, user, plx->pool));
  return nullptr;
}

svn_error_t *plxcore_plx_add_edit_observer(PLX_PLX *handle, plx_observer_t callback, void *user) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  CHECK(callback);
  CHECK(user);
  CHECK(plx->edit_observers.Add(callback, user, plx->pool));
  return nullptr;
}

svn_error_t *plxcore_plx_remove_recompute_observer(PLX_PLX *handle, void *user) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  CHECK(plx->recompute_observers.Remove(user));
  return nullptr;
}

svn_error_t *plxcore_plx_remove_edit_observer(PLX_PLX *handle, void *user) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  CHECK(plx->edit_observers.Remove(user));
  return nullptr;
}

svn_error_t *plxcore_plx_set_flags(PLX_PLX *handle, apr_uint32_t flags) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  CHECK(!plx->Notifying());
  return plx->setFlags(flags);
}

svn_error_t *plxcore_plx_insert_change(PLX_PLX *handle, int ndx, int ndx_dst, apr_int64_t mark, int placement) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  CHECK(plx->isValidNdx(ndx));
  CHECK(plx->isValidNdx(ndx_dst));
  CHECK(ndx != ndx_dst);
  CHECK(!plx->Notifying());
  return plx->insertChange(ndx, ndx_dst, mark, placement);
}

svn_error_t *plxcore_plx_delete_change(PLX_PLX *handle, int ndx, apr_int64_t mark) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  CHECK(plx->isValidNdx(ndx));
  CHECK(!plx->Notifying());
  return plx->deleteChange(ndx, mark);
}

svn_error_t *plxcore_plx_replace_change(PLX_PLX *handle, int ndx, int ndx_dst, apr_int64_t mark) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  CHECK(plx->isValidNdx(ndx));
  CHECK(plx->isValidNdx(ndx_dst));
  CHECK(ndx != ndx_dst);
  CHECK(!plx->Notifying());
  return plx->replaceChange(ndx, ndx_dst, mark);
}

svn_error_t *plxcore_plx_undo(PLX_PLX *handle) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  CHECK(!plx->Notifying());
  return plx->undo();
}

svn_error_t *plxcore_plx_redo(PLX_PLX *handle) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  CHECK(!plx->Notifying());
  return plx->redo();
}

svn_error_t *plxcore_plx_can_undo(PLX_PLX *handle, int *flag) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  CHECK(flag);
  *flag = plx->journal.top() > 0;
  return nullptr;
}

svn_error_t *plxcore_plx_can_redo(PLX_PLX *handle, int *flag) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  CHECK(flag);
  *flag = plx->journal.top() < plx->journal.count();
  return nullptr;
}

svn_error_t *plxcore_plx_is_modified(PLX_PLX *handle, int ndx, int *flag) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  CHECK(plx->isValidNdx(ndx));
  CHECK(flag);
  *flag = plx->journal.IsModified(ndx);
  return nullptr;
}

svn_error_t *plxcore_plx_save(PLX_PLX *handle, int ndx, const char *path) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  CHECK(plx->isValidNdx(ndx));
  CHECK(path && *path);
  // Saving tells the edit observers; from inside a notification they would not hear of it.
  CHECK(!plx->Notifying());
  if (!plx->saveDoc(ndx, path)) return PLX_ERROR(PLX_ERR_INVALID, "Cannot write file");
  return nullptr;
}

svn_error_t *plxcore_plx_auto_merge(PLX_PLX *handle, plx_auto_merge_result_t *result) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  CHECK(!plx->Notifying());
  return plx->autoMerge(result);
}

svn_error_t *plxcore_plx_can_auto_merge(PLX_PLX *handle, int *flag) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  CHECK(flag);
  *flag = plx->canAutoMerge();
  return nullptr;
}

svn_error_t *plxcore_plx_get_count(PLX_PLX *handle, int which, apr_int64_t *value) {
  plx_plx *plx = AsPlx(handle);
  CHECK(plx);
  CHECK(which >= 0 && which < PLX_COUNT_NR);
  CHECK(value);
  *value = plx->counters[which];
  return nullptr;
}

}  // extern "C"

// Folder comparisons.
namespace {

plx_folderdiff *AsFolderDiff(PLX_FOLDERDIFF *handle) {
  plx_object *obj = Lookup(handle);
  return obj && obj->magic == PLX_MAGIC_FOLDERDIFF ? static_cast<plx_folderdiff *>(obj) : nullptr;
}

}  // namespace

extern "C" {

svn_error_t *plxcore_folderdiff_create(PLX_FOLDERDIFF **out, const char *left_root, const char *right_root,
                                       const char *suffix_filter, const char *folder_filter, apr_uint32_t flags) {
  CHECK(out);
  *out = nullptr;
  apr_pool_t *pool = nullptr;
  void *mem = ObjectMemory(sizeof(plx_folderdiff), &pool);
  if (!mem) return PLX_ERROR(PLX_ERR_INVALID, "Cannot allocate PLX_FOLDERDIFF");
  plx_folderdiff *obj = new (mem) plx_folderdiff(flags, pool);
  if (svn_error_t *err = obj->Open(left_root, right_root, suffix_filter, folder_filter)) {
    obj->~plx_folderdiff();
    apr_pool_destroy(pool);
    return err;
  }
  Register(obj);
  *out = reinterpret_cast<PLX_FOLDERDIFF *>(static_cast<plx_object *>(obj));
  return nullptr;
}

svn_error_t *plxcore_folderdiff_destroy(PLX_FOLDERDIFF *handle) {
  plx_folderdiff *fd = AsFolderDiff(handle);
  CHECK(fd);
  Unregister(fd);
  apr_pool_t *pool = fd->pool;
  fd->~plx_folderdiff();
  apr_pool_destroy(pool);
  return nullptr;
}

svn_error_t *plxcore_folderdiff_get_count(PLX_FOLDERDIFF *handle, apr_int64_t *count) {
  plx_folderdiff *fd = AsFolderDiff(handle);
  CHECK(fd);
  if (count) *count = static_cast<apr_int64_t>(fd->count());
  return nullptr;
}

svn_error_t *plxcore_folderdiff_get_item(PLX_FOLDERDIFF *handle, apr_int64_t index, const char **left_name,
                                         const char **right_name, int *status) {
  plx_folderdiff *fd = AsFolderDiff(handle);
  CHECK(fd);
  CHECK(fd->has_result());
  CHECK(index >= 0 && static_cast<uint64_t>(index) < fd->count());
  const plx_folder_row &row = fd->row(static_cast<size_t>(index));
  if (left_name) *left_name = row.left;
  if (right_name) *right_name = row.right;
  if (status) *status = row.status;
  return nullptr;
}

svn_error_t *plxcore_folderdiff_set_filters(PLX_FOLDERDIFF *handle, const char *suffix_filter,
                                            const char *folder_filter) {
  plx_folderdiff *fd = AsFolderDiff(handle);
  CHECK(fd);
  return fd->SetFilters(suffix_filter, folder_filter);
}

}  // extern "C"
