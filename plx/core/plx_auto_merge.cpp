// The automatic merge of a three-way object: every change that only one side made, or that both
// made alike, is applied to ORIGINAL in one undoable step; conflicts are left alone.
#include "plx_error.h"
#include "plx_object.h"
#include "plx_pool_array.h"

namespace {

// AutoMergeActionList entry.
struct plx_auto_merge_action {
  int64_t mark;  // of the change-begin fragment in ORIGINAL
  uint8_t source;
  char action;  // 'r' replace, 'i' insert, 'd' delete
};

// What ORIGINAL's change-begin word asks for, and the result counter it counts in.
struct plx_action_rule {
  uint32_t word;
  uint8_t source;
  char action;
  int counter;
};

const plx_action_rule kRules[] = {
    {PLX_MARK_MODIFIED_CHANGED, SVN_PLX_DOC_NDX_MODIFIED, 'r', PLX_AUTO_MERGE_REPLACED_MODIFIED},
    {PLX_MARK_MODIFIED_INSERTED, SVN_PLX_DOC_NDX_MODIFIED, 'i', PLX_AUTO_MERGE_INSERTED_MODIFIED},
    {PLX_MARK_MODIFIED_DELETED, SVN_PLX_DOC_NDX_MODIFIED, 'd', PLX_AUTO_MERGE_DELETED_MODIFIED},
    {PLX_MARK_LATEST_CHANGED, SVN_PLX_DOC_NDX_LATEST, 'r', PLX_AUTO_MERGE_REPLACED_LATEST},
    {PLX_MARK_LATEST_INSERTED, SVN_PLX_DOC_NDX_LATEST, 'i', PLX_AUTO_MERGE_INSERTED_LATEST},
    {PLX_MARK_LATEST_DELETED, SVN_PLX_DOC_NDX_LATEST, 'd', PLX_AUTO_MERGE_DELETED_LATEST},
    // Alike on both sides: either source has the lines; LATEST's are taken.
    {PLX_MARK_BOTH_CHANGED, SVN_PLX_DOC_NDX_LATEST, 'r', PLX_AUTO_MERGE_REPLACED_BOTH},
    {PLX_MARK_BOTH_INSERTED, SVN_PLX_DOC_NDX_LATEST, 'i', PLX_AUTO_MERGE_INSERTED_BOTH},
    {PLX_MARK_BOTH_DELETED, SVN_PLX_DOC_NDX_LATEST, 'd', PLX_AUTO_MERGE_DELETED_BOTH},
};
const uint32_t kConflictWords[] = {PLX_MARK_CONFLICT_CHANGED, PLX_MARK_CONFLICT_INSERTED,
                                   PLX_MARK_CONFLICT_MODIFIED_DELETED, PLX_MARK_CONFLICT_LATEST_DELETED};
constexpr size_t kActionStep = 1000;

// plx_plx3::collectAutoMergeActions.
bool CollectAutoMergeActions(const plx_document *original, plx_pool_array<plx_auto_merge_action> *actions,
                             plx_auto_merge_result_t *counts) {
  for (const plx_fragment *f = original->first(); f; f = f->next) {
    if (f->kind != PLX_FRAG_CHANGE_BEGIN) continue;
    for (uint32_t w : kConflictWords) {
      if (f->word == w) ++counts->counts[PLX_AUTO_MERGE_CONFLICTS];
    }
    for (const plx_action_rule &r : kRules) {
      if (f->word != r.word) continue;
      ++counts->counts[r.counter];
      if (actions->size() == actions->capacity() && !actions->reserve(actions->size() + 1, kActionStep)) return false;
      actions->push_back(plx_auto_merge_action{f->mark, r.source, r.action});
    }
  }
  return true;
}

}  // namespace

svn_error_t *plx_plx3::autoMerge(plx_auto_merge_result_t *result) {
  plx_auto_merge_result_t counts = {};
  plx_pool_array<plx_auto_merge_action> actions(pool);
  bool ok = CollectAutoMergeActions(docs[0], &actions, &counts);
  if (ok && !actions.empty()) {
    // The actions are applied one after the other without a recomputation between them, which
    // would renumber the changes that the later actions name.
    int64_t group = 0;
    ok = journal.OpenGroup(SVN_PLX_DOC_NDX_ORIGINAL, true, &group);
    for (const plx_auto_merge_action &a : actions) {
      if (!ok) break;
      plx_fragment *dst = docs[0]->FindChange(a.mark);
      const plx_fragment *src = docs[a.source]->FindChange(a.mark);
      if (!dst || !src) continue;
      switch (a.action) {
        case 'd': ok = DeleteContent(SVN_PLX_DOC_NDX_ORIGINAL, dst->next); break;
        case 'i': ok = CopyContent(a.source, src, SVN_PLX_DOC_NDX_ORIGINAL, dst->next); break;
        default: ok = ReplaceContent(a.source, src, SVN_PLX_DOC_NDX_ORIGINAL, dst); break;
      }
    }
    ok = journal.CloseGroup(group) && ok;
  }
  if (result) *result = counts;
  return Edited(SVN_PLX_DOC_NDX_ORIGINAL, ok);
}
