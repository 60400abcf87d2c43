#include "plx_undo_journal.h"

bool plx_undo_journal::OpenGroup(int ndx, bool automerge, int64_t *group) {
  if (depth_ == kMaxDepth) return false;
  plx_journal_record begin{};
  begin.pos = next_group_++;
  begin.dir = PLX_REC_GROUP_BEGIN;
  begin.kind = PLX_REC_GROUP;
  begin.doc = static_cast<uint8_t>(ndx);
  begin.automerge = automerge;
  open_[depth_++] = OpenedGroup{begin, false};
  *group = begin.pos;
  return true;
}

bool plx_undo_journal::CloseGroup(int64_t group) {
  if (depth_ == 0 || open_[depth_ - 1].begin.pos != group) return false;
  OpenedGroup &g = open_[--depth_];
  if (!g.written) return true;
  plx_journal_record end = g.begin;
  end.dir = PLX_REC_GROUP_END;
  return Write(end);
}

bool plx_undo_journal::Push(const plx_journal_record &rec) {
  for (int i = 0; i < depth_; ++i) {
    if (open_[i].written) continue;
    if (!Write(open_[i].begin)) return false;
    open_[i].written = true;
  }
  return Write(rec);
}

bool plx_undo_journal::Write(const plx_journal_record &rec) {
  if (top_ < count_) {
    // A saved state among the dropped records can no longer be reached, unless none of the
    // records between it and the top touch its document: then the top is that same state.
    for (int ndx = 0; ndx < 3; ++ndx) {
      if (saved_[ndx] > top_) saved_[ndx] = IsModified(ndx) ? -1 : top_;
    }
    count_ = top_;
  }
  if (count_ == static_cast<int64_t>(blocks_.size()) * kBlock) {
    auto *block = static_cast<plx_journal_record *>(apr_palloc(pool_, kBlock * sizeof(plx_journal_record)));
    if (!block || !blocks_.push_back(block)) return false;
  }
  At(count_) = rec;
  top_ = ++count_;
  if (rec.is_automerge_begin()) ++automerge_groups_;
  return true;
}

const plx_journal_record &plx_undo_journal::StepBack() {
  const plx_journal_record &rec = At(--top_);
  if (rec.is_automerge_begin()) --automerge_groups_;
  return rec;
}

const plx_journal_record &plx_undo_journal::StepForward() {
  const plx_journal_record &rec = At(top_++);
  if (rec.is_automerge_begin()) ++automerge_groups_;
  return rec;
}

bool plx_undo_journal::IsModified(int ndx) const {
  const int64_t saved = saved_[ndx];
  if (saved < 0) return true;
  const int64_t lo = saved < top_ ? saved : top_;
  const int64_t hi = saved < top_ ? top_ : saved;
  for (int64_t i = lo; i < hi; ++i) {
    if (At(i).doc == ndx) return true;
  }
  return false;
}
