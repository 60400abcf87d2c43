// Moving whole changes between documents, and undoing and redoing it: every edit is made of
// primitive insertions and deletions of text runs, line starts and line ends that the journal
// keeps by position, so that undo can replay them backwards after any recomputation.
#include "plx_error.h"
#include "plx_object.h"

namespace {

constexpr uint32_t kHasLines = 0x80;   // the document has lines where the other has none
constexpr uint32_t kHasNoLines = 0x40; // the document has no lines of the change

plx_journal_record Primitive(int ndx, int8_t dir, const plx_fragment *f, int64_t pos) {
  plx_journal_record rec{};
  rec.pos = pos;
  rec.dir = dir;
  rec.doc = static_cast<uint8_t>(ndx);
  if (f->has_text()) {
    rec.kind = PLX_REC_TEXT;
    rec.offset = f->offset;
    rec.count = f->length;
  } else {
    rec.kind = f->kind == PLX_FRAG_LINE_END ? PLX_REC_LINE_END : PLX_REC_LINE_START;
    rec.eol = f->eol;
  }
  return rec;
}

}  // namespace

void plx_plx::Apply(const plx_journal_record &rec, bool forward, plx_fragment *before) {
  plx_document *doc = docs[rec.doc];
  if ((rec.dir == PLX_REC_INSERT) == forward) {
    const uint8_t kind = rec.kind == PLX_REC_TEXT       ? PLX_FRAG_TEXT
                         : rec.kind == PLX_REC_LINE_END ? PLX_FRAG_LINE_END
                                                        : PLX_FRAG_LINE_START;
    doc->InsertRun(before ? before : doc->At(rec.pos), rec.pos, kind, rec.offset, rec.count, rec.eol, TakeMark());
  } else {
    doc->RemoveRun(rec.pos, rec.length());
  }
}

bool plx_plx::Record(const plx_journal_record &rec, plx_fragment *before) {
  if (!journal.Push(rec)) return false;
  Apply(rec, true, before);
  return true;
}

bool plx_plx::CopyContent(int ndx, const plx_fragment *src_begin, int ndx_dst, plx_fragment *before) {
  plx_document *src = docs[ndx];
  plx_document *dst = docs[ndx_dst];
  // Lines are copied part by part, as the journal keeps them.
  src->ExpandChange(src_begin->next);
  int64_t pos = dst->PositionOf(before);
  for (const plx_fragment *f = src_begin->next; f->kind != PLX_FRAG_CHANGE_END && f->kind != PLX_FRAG_END;
       f = f->next) {
    if (f->is_mark()) continue;
    plx_journal_record rec = Primitive(ndx_dst, PLX_REC_INSERT, f, pos);
    if (f->has_text() && !dst->AppendCopy(*src, f, f->length, &rec.offset)) return false;
    if (!Record(rec, before)) return false;
    pos += rec.length();
  }
  return true;
}

bool plx_plx::DeleteContent(int ndx, plx_fragment *from) {
  plx_document *doc = docs[ndx];
  doc->ExpandChange(from);
  const int64_t pos = doc->PositionOf(from);
  // Each deletion moves the rest up, so every fragment is taken away at the same position.
  for (plx_fragment *f = from; f->kind != PLX_FRAG_CHANGE_END && f->kind != PLX_FRAG_END;) {
    plx_fragment *next = f->next;
    if (!f->is_mark() && !Record(Primitive(ndx, PLX_REC_DELETE, f, pos), nullptr)) return false;
    f = next;
  }
  return true;
}

bool plx_plx::ReplaceContent(int ndx, const plx_fragment *src_begin, int ndx_dst, plx_fragment *dst_begin) {
  plx_fragment *old_first = dst_begin->next;
  int64_t group = 0;
  if (!journal.OpenGroup(ndx_dst, false, &group)) return false;
  const bool ok = CopyContent(ndx, src_begin, ndx_dst, old_first) && DeleteContent(ndx_dst, old_first);
  return journal.CloseGroup(group) && ok;
}

svn_error_t *plx_plx::Edited(int ndx, bool complete) {
  svn_error_t *err = Recompute();
  NotifyEdit(ndx);
  // What was made of an edit that ran out of memory is journaled and shown, and can be undone.
  return complete ? err : svn_error_compose_create(PLX_OUT_OF_MEMORY(), err);
}

svn_error_t *plx_plx::insertChange(int ndx, int ndx_dst, int64_t mark, int placement) {
  const plx_fragment *src_begin = docs[ndx]->FindChange(mark);
  plx_fragment *dst_begin = docs[ndx_dst]->FindChange(mark);
  if (!src_begin || !dst_begin) return PLX_INVALID();
  plx_fragment *before = dst_begin->next;
  if (!((src_begin->word & kHasLines) && (dst_begin->word & kHasNoLines))) {
    if (!src_begin->word || !dst_begin->word) return PLX_INVALID();
    if (placement == 1) {
      while (before->kind != PLX_FRAG_CHANGE_END && before->kind != PLX_FRAG_END) before = before->next;
    }
  }
  int64_t group = 0;
  bool ok = journal.OpenGroup(ndx_dst, false, &group) && CopyContent(ndx, src_begin, ndx_dst, before);
  ok = journal.CloseGroup(group) && ok;
  return Edited(ndx_dst, ok);
}

svn_error_t *plx_plx::deleteChange(int ndx, int64_t mark) {
  plx_fragment *begin = docs[ndx]->FindChange(mark);
  if (!begin || !begin->word) return PLX_INVALID();
  int64_t group = 0;
  bool ok = journal.OpenGroup(ndx, false, &group) && DeleteContent(ndx, begin->next);
  ok = journal.CloseGroup(group) && ok;
  return Edited(ndx, ok);
}

svn_error_t *plx_plx::replaceChange(int ndx, int ndx_dst, int64_t mark) {
  const plx_fragment *src_begin = docs[ndx]->FindChange(mark);
  plx_fragment *dst_begin = docs[ndx_dst]->FindChange(mark);
  if (!src_begin || !dst_begin || !src_begin->word || !dst_begin->word) return PLX_INVALID();
  bool ok = ReplaceContent(ndx, src_begin, ndx_dst, dst_begin);
  return Edited(ndx_dst, ok);
}

svn_error_t *plx_plx::undo() { return Replay(false); }

svn_error_t *plx_plx::redo() { return Replay(true); }

svn_error_t *plx_plx::Replay(bool forward) {
  if (journal.top() == (forward ? journal.count() : 0)) return nullptr;
  bool modified[3] = {};
  for (int d = 0; d < getNrDocs(); ++d) modified[d] = journal.IsModified(d);
  auto step = [&]() -> const plx_journal_record & { return forward ? journal.StepForward() : journal.StepBack(); };
  const int8_t opens = forward ? PLX_REC_GROUP_BEGIN : PLX_REC_GROUP_END;
  const int8_t closes = forward ? PLX_REC_GROUP_END : PLX_REC_GROUP_BEGIN;
  const plx_journal_record &first = step();
  if (!first.is_group()) {
    Apply(first, forward, nullptr);
  } else if (first.dir == opens) {
    // On to the other end of the group; the group records of nested groups are passed over.
    const int64_t group = first.pos;
    while (journal.top() != (forward ? journal.count() : 0)) {
      const plx_journal_record &rec = step();
      if (!rec.is_group()) {
        Apply(rec, forward, nullptr);
      } else if (rec.dir == closes && rec.pos == group) {
        break;
      }
    }
  }
  svn_error_t *err = Recompute();
  for (int d = 0; d < getNrDocs(); ++d) {
    if (journal.IsModified(d) != modified[d]) NotifyEdit(d);
  }
  return err;
}

bool plx_plx::saveDoc(int ndx, const char *path) {
  apr_pool_t *scratch = nullptr;
  if (apr_pool_create(&scratch, pool) != APR_SUCCESS) return false;
  const bool ok = docs[ndx]->Save(path, scratch);
  apr_pool_destroy(scratch);
  if (!ok) return false;
  journal.MarkSaved(ndx);
  NotifyEdit(ndx);
  return true;
}
