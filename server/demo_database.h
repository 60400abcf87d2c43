// The demo content: two databases with aliases, the users alice and bob (and carol, who may
// only read), a project tree with text and binary files, several versions, a label and a
// check-out.
#pragma once

#include <string>

#include "store.h"

namespace tvnserver {

// Fills an empty store; throws when it already holds databases.
void SeedDemoDatabase(Store& store, const std::string& password);

}  // namespace tvnserver
