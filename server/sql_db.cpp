#include "sql_db.h"

#include <sqlite3.h>

namespace tvnserver {

SqlDb::SqlDb(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw SqlError("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(m_db, 5000);
    Exec("PRAGMA foreign_keys = ON");
}

SqlDb::~SqlDb() { sqlite3_close(m_db); }

void SqlDb::Fail(const char* what) const {
    throw SqlError(std::string(what) + ": " + sqlite3_errmsg(m_db));
}

void SqlDb::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw SqlError(message);
    }
}

int64_t SqlDb::LastInsertId() const { return sqlite3_last_insert_rowid(m_db); }
int SqlDb::Changes() const { return sqlite3_changes(m_db); }

SqlStmt::SqlStmt(SqlDb& db, const char* sql) : m_db(db) {
    if (sqlite3_prepare_v2(db.Handle(), sql, -1, &m_stmt, nullptr) != SQLITE_OK)
        db.Fail("prepare");
}

SqlStmt::~SqlStmt() { sqlite3_finalize(m_stmt); }

SqlStmt& SqlStmt::Bind(int index, int64_t value) {
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK) m_db.Fail("bind");
    return *this;
}

SqlStmt& SqlStmt::Bind(int index, const std::string& value) {
    if (sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        m_db.Fail("bind");
    return *this;
}

SqlStmt& SqlStmt::BindBlob(int index, const std::string& bytes) {
    if (sqlite3_bind_blob64(m_stmt, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        m_db.Fail("bind");
    return *this;
}

SqlStmt& SqlStmt::BindNull(int index) {
    if (sqlite3_bind_null(m_stmt, index) != SQLITE_OK) m_db.Fail("bind");
    return *this;
}

bool SqlStmt::Step() {
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    m_db.Fail("step");
}

void SqlStmt::Run() {
    while (Step()) {
    }
}

void SqlStmt::Reset() {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int64_t SqlStmt::Int(int column) const { return sqlite3_column_int64(m_stmt, column); }

std::string SqlStmt::Text(int column) const {
    // Blob access keeps embedded NUL bytes and works for text columns as well.
    const void* data = sqlite3_column_blob(m_stmt, column);
    int size = sqlite3_column_bytes(m_stmt, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size))
                : std::string();
}

bool SqlStmt::IsNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

SqlTransaction::SqlTransaction(SqlDb& db) : m_db(db) { m_db.Exec("BEGIN IMMEDIATE"); }

SqlTransaction::~SqlTransaction() {
    if (!m_done) {
        try {
            m_db.Exec("ROLLBACK");
        } catch (const SqlError&) {
            // A rollback fails only when SQLite already rolled back on its own.
        }
    }
}

void SqlTransaction::Commit() {
    m_db.Exec("COMMIT");
    m_done = true;
}

}  // namespace tvnserver
