// The demo content: two databases with aliases, the users alice and bob (and carol, who may
// only read), a project tree with text and binary files, several versions, a label, a
// check-out, a shared file, a pinned file, a deleted file, a deploy folder and bug-tracking
// items with accounts for alice and bob (same password).
#pragma once

#include <string>

#include "store.h"

namespace tvnserver {

// Fills an empty store; throws when it already holds databases. `deployRoot` is the folder
// that receives the web deploys of the demo's web site.
void SeedDemoDatabase(Store& store, const std::string& password, const std::string& deployRoot);

}  // namespace tvnserver
