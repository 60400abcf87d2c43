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
    {0x24000020, 1, 'r', 6}, {0x24000040, 1, 'i', 0}, {0x24000080, 1, 'd', 3},
    {0x22000020, 2, 'r', 7}, {0x22000040, 2, 'i', 1}, {0x22000080, 2, 'd', 4},
    {0x26000020, 2, 'r', 8}, {0x26000040, 2, 'i', 2}, {0x26000080, 2, 'd', 5},
};
const uint32_t kConflictWords[] = {0x26800020, 0x26800040, 0x26a00060, 0x26c00060};
constexpr int kConflictCounter = 9;
constexpr size_t kActionStep = 1000;

// plx_plx3::collectAutoMergeActions.
bool CollectAutoMergeActions(const plx_document *original, plx_pool_array<plx_auto_merge_action> *actions,
                             plx_auto_merge_result_t *counts) {
  for (const plx_fragment *f = original->first(); f; f = f->next) {
    if (f->kind != PLX_FRAG_CHANGE_BEGIN) continue;
    for (uint32_t w : kConflictWords) {
      if (f->word == w) ++counts->counts[kConflictCounter];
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
