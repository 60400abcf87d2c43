#pragma once

#include <string>

namespace scc {

class CSccContext;
class CSccSession;

// The local folder of a server project: the working folder the tree records for it, or else
// the folder the context's mapping gives; empty when neither knows one.
std::string WorkingFolderOf(CSccSession& session, const CSccContext& context,
                            const std::string& project);

}  // namespace scc
