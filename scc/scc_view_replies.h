#pragma once

class WireMessage;

namespace scc {

class CSccContext;
class CSccSession;

// Replies that end in a window rather than in the working folder.

// A file reply that a pending comparison or interactive merge takes; false when it is left to
// the received-file writer.
bool ClaimViewerFile(CSccSession& session, CSccContext* context, const WireMessage& reply);

// A properties reply, shown in the properties sheet.
void ShowPropertiesReply(CSccSession& session, CSccContext* context, const WireMessage& reply);

}  // namespace scc
