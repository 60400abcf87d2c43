#pragma once

#include <apr_pools.h>

#include <cstdint>

#include "plx_pool_array.h"

enum plx_record_kind : uint8_t {
  PLX_REC_GROUP = 1,
  PLX_REC_TEXT = 2,
  PLX_REC_LINE_END = 3,
  PLX_REC_LINE_START = 4,
};

enum plx_record_dir : int8_t {
  PLX_REC_INSERT = 1,
  PLX_REC_DELETE = -1,
  PLX_REC_GROUP_BEGIN = 2,
  PLX_REC_GROUP_END = -2,
};

// One primitive step of an edit. A text record names characters in the document's text buffer,
// which only grows, so the characters of a deletion stay there for its undo.
struct plx_journal_record {
  int64_t pos;     // text and lines: the position; group: the group number
  int64_t offset;  // text: where the characters are in the text buffer
  int64_t count;   // text: how many
  int8_t dir;
  uint8_t kind;
  uint8_t doc;
  uint8_t eol;     // line end: its terminator, which a copy or an undo brings back
  bool automerge;  // group: the group is an automatic merge

  bool is_group() const { return kind == PLX_REC_GROUP; }
  bool is_automerge_begin() const { return is_group() && dir == PLX_REC_GROUP_BEGIN && automerge; }
  int64_t length() const { return kind == PLX_REC_TEXT ? count : kind == PLX_REC_GROUP ? 0 : 1; }
};

// UndoJournal: records below the top are done, records from the top to the count are undone
// and can be redone.
class plx_undo_journal {
 public:
  explicit plx_undo_journal(apr_pool_t *pool) : blocks_(pool), pool_(pool) {}

  // Groups make several records one step of undo. A group's begin record is written with the
  // first record inside it, and its end record only then, so that an edit that changed nothing
  // leaves no step behind and does not drop the steps that could be redone. Groups nest.
  bool OpenGroup(int ndx, bool automerge, int64_t *group);
  bool CloseGroup(int64_t group);
  // Adds a step at the top: the undone records go first.
  bool Push(const plx_journal_record &rec);
  // Undo moves the top down over one record, redo up over one; both return that record.
  const plx_journal_record &StepBack();
  const plx_journal_record &StepForward();

  int64_t count() const { return count_; }
  int64_t top() const { return top_; }
  int64_t automerge_groups() const { return automerge_groups_; }

  // Whether document ndx differs from its state when it was last saved: that state can no
  // longer be reached, or a record of the document lies between it and the top, whichever of
  // the two is higher.
  bool IsModified(int ndx) const;
  void MarkSaved(int ndx) { saved_[ndx] = top_; }

 private:
  // Records are kept in blocks of this many, which never move once made.
  static constexpr int64_t kBlock = 1000;
  plx_journal_record &At(int64_t i) { return blocks_[static_cast<size_t>(i / kBlock)][i % kBlock]; }
  const plx_journal_record &At(int64_t i) const {
    return blocks_[static_cast<size_t>(i / kBlock)][i % kBlock];
  }

  bool Write(const plx_journal_record &rec);

  struct OpenedGroup {
    plx_journal_record begin;
    bool written;
  };
  static constexpr int kMaxDepth = 4;
  OpenedGroup open_[kMaxDepth];
  int depth_ = 0;

  plx_pool_array<plx_journal_record *> blocks_;
  apr_pool_t *pool_;
  int64_t count_ = 0;
  int64_t top_ = 0;
  int64_t saved_[3] = {0, 0, 0};  // -1: unreachable
  int64_t next_group_ = 1;
  int64_t automerge_groups_ = 0;  // automatic merges done and not undone
};
