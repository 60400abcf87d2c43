// One counter per database file that every version and every project label takes a number
// from. Which came first is decided by these numbers, never by the clock: the dates have
// whole seconds, so a check-in in the same second as a label would otherwise count as
// labelled, and a clock set back would reorder the past.
#pragma once

#include <cstdint>

#include "sql_db.h"

namespace tvnserver {

// The next number; the counter moves inside the caller's transaction, so a rolled-back
// request gives its number back.
int64_t NextChange(SqlDb& db);

}  // namespace tvnserver
