#include "plx_object.h"

#include <apr_allocator.h>

#include <new>

#include "platform/side_by_side.h"
#include "plx_doc_lines.h"
#include "plx_error.h"

bool plx_observer_list::Contains(void *user) const {
  for (const Entry *e = head_; e; e = e->next) {
    if (e->callback && e->user == user) return true;
  }
  return false;
}

bool plx_observer_list::Add(plx_observer_t callback, void *user, apr_pool_t *pool) {
  if (Contains(user)) return false;
  Entry *e = free_;
  if (e) {
    free_ = e->next;
  } else {
    e = static_cast<Entry *>(apr_palloc(pool, sizeof(Entry)));
    if (!e) return false;
  }
  e->callback = callback;
  e->user = user;
  e->next = head_;
  head_ = e;
  return true;
}

bool plx_observer_list::Remove(void *user) {
  for (Entry *e = head_; e; e = e->next) {
    if (e->callback && e->user == user) {
      // The walk of a notification in progress may stand on this entry: it is only emptied
      // now and unlinked when the walk is over.
      e->callback = nullptr;
      if (!busy_) Purge();
      return true;
    }
  }
  return false;
}

void plx_observer_list::Purge() {
  for (Entry **p = &head_; *p;) {
    Entry *e = *p;
    if (e->callback) {
      p = &e->next;
      continue;
    }
    *p = e->next;
    e->next = free_;
    free_ = e;
  }
}

void plx_observer_list::Notify(int ndx) {
  if (busy_) return;
  busy_ = true;
  for (Entry *e = head_; e; e = e->next) {
    if (e->callback) e->callback(e->user, ndx);
  }
  busy_ = false;
  Purge();
}

plx_plx::plx_plx(uint32_t flags, int threshold, apr_pool_t *pool)
    : plx_object(PLX_MAGIC_PLX, flags, pool), journal(pool), threshold(threshold) {}

plx_plx::~plx_plx() {
  for (plx_document *d : docs) {
    if (d) d->~plx_document();
  }
}

svn_error_t *plx_plx::autoMerge(plx_auto_merge_result_t *) { return PLX_INVALID(); }

svn_error_t *plx_plx::LoadAll(const char *const *paths) {
  const int n = getNrDocs();
  for (int ndx = 0; ndx < n; ++ndx) {
    if (!paths[ndx] || !*paths[ndx]) return PLX_INVALID();
    if (!docs[ndx]) {
      void *mem = apr_palloc(pool, sizeof(plx_document));
      if (!mem) return PLX_ERROR(PLX_ERR_INVALID, "Cannot allocate PLX_PLX");
      docs[ndx] = new (mem) plx_document(pool, ndx);
    }
  }
  // Each document reads its own file into pools of its own, so the files load side by side, in
  // about the time of the largest. Pools of one allocator may be made and used on several
  // threads only when the allocator has a mutex; without one they load one after the other.
  const bool side_by_side = apr_allocator_mutex_get(apr_pool_allocator_get(pool)) != nullptr;
  svn_error_t *errors[3] = {};
  const auto load = [this, paths, &errors](size_t ndx) {
    errors[ndx] = LoadDocument(static_cast<int>(ndx), paths[ndx]);
  };
  if (side_by_side) {
    platform::RunSideBySide(static_cast<size_t>(n), load);
  } else {
    for (int ndx = 0; ndx < n; ++ndx) load(static_cast<size_t>(ndx));
  }
  svn_error_t *first = nullptr;
  for (svn_error_t *err : errors) {
    if (first) {
      svn_error_clear(err);
    } else {
      first = err;
    }
  }
  return first;
}

svn_error_t *plx_plx::LoadDocument(int ndx, const char *path) {
  apr_pool_t *scratch = nullptr;
  if (apr_pool_create(&scratch, pool) != APR_SUCCESS) return PLX_OUT_OF_MEMORY();
  svn_error_t *err = docs[ndx]->Load(path, flags, scratch);
  apr_pool_destroy(scratch);
  // A merge is saved as text: the NULs of a binary file end lines, and its bytes are turned into
  // characters of some encoding and back, so the merged file would come out corrupt.
  if (!err && getNrDocs() == 3 && docs[ndx]->binary()) {
    err = PLX_ERRORF(PLX_ERR_INVALID, "Cannot merge binary file '%s'.", path);
  }
  return err;
}

svn_error_t *plx_plx::setFlags(uint32_t new_flags) {
  flags = new_flags;
  return Recompute();
}

svn_error_t *plx_plx::Recompute() {
  svn_error_t *err = computeDiff();
  NotifyRecompute();
  return err;
}

svn_error_t *plx_plx::DiffLines(plx_hunk_t **hunks, apr_pool_t **pool, apr_pool_t **scratch) {
  *pool = nullptr;
  // Marking numbers at most every position of the documents (text fragments hold one character
  // or more) and the begin and end of every change (at most one change per line and one more).
  int64_t numbers = 0;
  for (int d = 0; d < getNrDocs(); ++d) numbers += docs[d]->Size() + 2 * docs[d]->line_count() + 2;
  if (numbers >= PLX_MAX_MARK) return PLX_ERROR(PLX_ERR_INVALID, "Input too large");
  if (apr_pool_create(pool, this->pool) != APR_SUCCESS) return PLX_OUT_OF_MEMORY();
  if (apr_pool_create(scratch, *pool) != APR_SUCCESS) {
    apr_pool_destroy(*pool);
    *pool = nullptr;
    return PLX_OUT_OF_MEMORY();
  }
  *hunks = nullptr;
  if (svn_error_t *err = plx_diff_doc_lines(hunks, docs, getNrDocs(), flags, *pool)) {
    apr_pool_destroy(*pool);
    *pool = nullptr;
    return err;
  }
  ResetMarks();
  return nullptr;
}

void plx_plx::NotifyRecompute() {
  for (int ndx = 0; ndx < getNrDocs(); ++ndx) recompute_observers.Notify(ndx);
}

void plx_plx::ResetMarks() {
  next_mark = 1;
  for (int64_t &c : counters) c = 0;
  for (int ndx = 0; ndx < getNrDocs(); ++ndx) {
    plx_document *d = docs[ndx];
    d->ClearChanges();
    for (plx_fragment *f = d->first(); f;) {
      plx_fragment *next = f->next;
      if (f->is_mark()) {
        d->Unlink(f);
      } else if (f->is_line()) {
        f->SetLineMarks(-1, -1, -1);
        f->word = PLX_MARK_NONE;
      } else {
        f->mark = -1;
        f->word = PLX_MARK_NONE;
        // Pieces of one text that an intraline pass cut apart become one fragment again, so
        // that fragments do not multiply over recomputations.
        while (f->has_text() && next->has_text() &&
               plx_text_buffer::Advance(f->offset, f->length) == next->offset &&
               uint64_t(f->length) + next->length <= PLX_MAX_FRAGMENT_TEXT) {
          f->length += next->length;
          plx_fragment *gone = next;
          next = next->next;
          gone->length = 0;  // its characters now count in f
          d->Unlink(gone);
        }
      }
      f = next;
    }
  }
}
