// Comparisons, interactive merges and properties of the plug-in: not built yet, so no file reply
// is claimed and a properties reply shows nothing.
#include "scc_view_replies.h"

namespace scc {

bool ClaimViewerFile(CSccSession&, CSccContext*, const WireMessage&) { return false; }

void ShowPropertiesReply(CSccSession&, CSccContext*, const WireMessage&) {}

}  // namespace scc
