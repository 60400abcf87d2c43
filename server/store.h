// The server's one SQLite file: opens it, creates or checks the schema, and hands out the
// connection under a lock. Every request runs while holding the lock, so the replies of all
// connections see one consistent database and each write is one transaction.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "sql_db.h"

namespace tvnserver {

class Store {
public:
    // Bumped whenever a table changes shape; an older or newer file is refused rather than
    // misread.
    static constexpr int kSchemaVersion = 2;

    explicit Store(const std::string& path);

    std::mutex& Lock() { return m_lock; }
    SqlDb& Db() { return m_db; }

private:
    void CreateOrCheckSchema();

    std::mutex m_lock;
    SqlDb m_db;
};

}  // namespace tvnserver
