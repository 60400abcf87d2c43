#pragma once

#include <apr_pools.h>
#include <svn_error.h>

#include <cstdint>

#include "plx_document.h"
#include "plx_undo_journal.h"
#include "plxcore.h"

struct plx_hunk_t;

constexpr int32_t PLX_MAGIC_PLX = 0x12344321;
constexpr int32_t PLX_MAGIC_FOLDERDIFF = 0x56788765;

// Root of the engine's objects. Each object has a pool of its own, a child of the global pool,
// that goes with it.
class plx_object {
 public:
  plx_object(int32_t magic, uint32_t flags, apr_pool_t *pool) : magic(magic), flags(flags), pool(pool) {}
  virtual ~plx_object() = default;

  int32_t magic;
  uint32_t flags;
  apr_pool_t *pool;
  const void *self = nullptr;  // the key of the registry of live objects
};

// Observers registered by views: new entries go to the front; a user value is registered once.
class plx_observer_list {
 public:
  bool Contains(void *user) const;
  bool Add(plx_observer_t callback, void *user, apr_pool_t *pool);
  bool Remove(void *user);
  void Notify(int ndx);
  bool busy() const { return busy_; }

 private:
  struct Entry {
    plx_observer_t callback;  // null once removed during a notification
    void *user;
    Entry *next;
  };
  void Purge();

  Entry *head_ = nullptr;
  Entry *free_ = nullptr;
  bool busy_ = false;
};

// One comparison of two documents or one merge of three (PLX_PLX).
class plx_plx : public plx_object {
 public:
  plx_plx(uint32_t flags, int threshold, apr_pool_t *pool);
  ~plx_plx() override;

  bool isValidNdx(int ndx) const { return ndx >= 0 && ndx < getNrDocs(); }
  virtual int getNrDocs() const = 0;
  virtual svn_error_t *computeDiff() = 0;
  // A two-way object has nothing to merge.
  virtual svn_error_t *autoMerge(plx_auto_merge_result_t *result);

  // Loads each document from its path (getNrDocs() of them); the first failure in document
  // order is returned.
  svn_error_t *LoadAll(const char *const *paths);
  // Stores the flags, recomputes and tells the recompute observers.
  svn_error_t *setFlags(uint32_t new_flags);
  svn_error_t *Recompute();
  void NotifyRecompute();
  void NotifyEdit(int ndx) { edit_observers.Notify(ndx); }
  // True while observers are being called: edits are refused then, as they would change the
  // comparison under the observer's feet.
  bool Notifying() const { return recompute_observers.busy() || edit_observers.busy(); }

  // Edits that move whole changes between documents, named by the number of their change-begin
  // fragment. Each is one undoable step and ends with a recomputation and the notifications.
  svn_error_t *insertChange(int ndx, int ndx_dst, int64_t mark, int placement);
  svn_error_t *deleteChange(int ndx, int64_t mark);
  svn_error_t *replaceChange(int ndx, int ndx_dst, int64_t mark);
  svn_error_t *undo();
  svn_error_t *redo();
  bool saveDoc(int ndx, const char *path);
  bool canAutoMerge() const { return getNrDocs() == 3 && journal.automerge_groups() == 0; }

  int64_t TakeMark() { return next_mark++; }
  // Drops every change mark and numbers from 1 again; texts split by an earlier intraline
  // comparison are joined again.
  void ResetMarks();

  int64_t next_mark = 1;
  plx_document *docs[3] = {};
  plx_undo_journal journal;
  int64_t counters[PLX_COUNT_NR] = {};
  int threshold;
  plx_observer_list recompute_observers;
  plx_observer_list edit_observers;

 protected:
  // The steps that edits are made of, without recomputing: the automatic merge strings several
  // together in one group, and a recomputation would renumber the changes it collected.
  // Copies the content of the change that begins at src_begin in document ndx into document
  // ndx_dst before `before`.
  bool CopyContent(int ndx, const plx_fragment *src_begin, int ndx_dst, plx_fragment *before);
  // Deletes the fragments of document ndx from `from` up to the change-end fragment.
  bool DeleteContent(int ndx, plx_fragment *from);
  // The destination's lines of the change replaced by the source's.
  bool ReplaceContent(int ndx, const plx_fragment *src_begin, int ndx_dst, plx_fragment *dst_begin);
  // Recomputes, tells the recompute observers and the edit observers of the document; an edit
  // that could not be completed adds its error.
  svn_error_t *Edited(int ndx, bool complete);
  // Compares the documents' lines on a pool of its own and then drops the old marks; the caller
  // destroys *pool once it has read the hunks. On an error no pool is left and the marks stay.
  // *scratch, a child of *pool, is the one arena of the intraline comparisons: each hunk's
  // comparison runs in it and clears it after, so that thousands of changed hunks reuse the same
  // memory instead of each making and dropping pools.
  svn_error_t *DiffLines(plx_hunk_t **hunks, apr_pool_t **pool, apr_pool_t **scratch);

 private:
  // Loads one document that exists already; safe beside the loads of the others.
  svn_error_t *LoadDocument(int ndx, const char *path);
  // Journals a step and makes it; an insertion goes before `before` when given, else to the
  // record's position.
  bool Record(const plx_journal_record &rec, plx_fragment *before);
  void Apply(const plx_journal_record &rec, bool forward, plx_fragment *before);
  // Undo (backwards) or redo of one step, then the recomputation and the notifications of the
  // documents whose modified state changed.
  svn_error_t *Replay(bool forward);
};

class plx_plx2 : public plx_plx {
 public:
  using plx_plx::plx_plx;
  int getNrDocs() const override { return 2; }
  svn_error_t *computeDiff() override;
};

class plx_plx3 : public plx_plx {
 public:
  using plx_plx::plx_plx;
  int getNrDocs() const override { return 3; }
  svn_error_t *computeDiff() override;
  svn_error_t *autoMerge(plx_auto_merge_result_t *result) override;
};
