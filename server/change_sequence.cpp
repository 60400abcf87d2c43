#include "change_sequence.h"

namespace tvnserver {

int64_t NextChange(SqlDb& db) {
    SqlStmt next(db, "UPDATE change_sequence SET value = value + 1 RETURNING value");
    if (!next.Step()) throw SqlError("the change counter is missing");
    int64_t value = next.Int(0);
    next.Run();
    return value;
}

}  // namespace tvnserver
