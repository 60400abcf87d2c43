// The question after a get about the files that could not be merged automatically. Until the
// merge list is built the list is only forgotten.
#include "scc_session.h"

namespace scc {

void CSccSession::ShowMergeSummary(CSccContext*) { filesNeedingMerge_.clear(); }

}  // namespace scc
