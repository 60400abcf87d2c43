// Thin RAII layer over the SQLite C API: one connection, prepared statements with bound
// parameters (never text pasted into SQL), and a transaction guard that rolls back unless
// committed, so a failed request leaves the database exactly as it was.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace tvnserver {

class SqlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqlDb;

class SqlStmt {
public:
    SqlStmt(SqlDb& db, const char* sql);
    ~SqlStmt();
    SqlStmt(const SqlStmt&) = delete;
    SqlStmt& operator=(const SqlStmt&) = delete;

    // Parameters are numbered from 1, as in SQLite.
    SqlStmt& Bind(int index, int64_t value);
    SqlStmt& Bind(int index, const std::string& value);
    SqlStmt& BindBlob(int index, const std::string& bytes);
    SqlStmt& BindNull(int index);

    // Advances to the next row; false when there is none.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    void Reset();

    int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    SqlDb& m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

class SqlDb {
public:
    explicit SqlDb(const std::string& path);
    ~SqlDb();
    SqlDb(const SqlDb&) = delete;
    SqlDb& operator=(const SqlDb&) = delete;

    void Exec(const char* sql);
    int64_t LastInsertId() const;
    int Changes() const;
    sqlite3* Handle() const { return m_db; }
    [[noreturn]] void Fail(const char* what) const;

private:
    sqlite3* m_db = nullptr;
};

class SqlTransaction {
public:
    explicit SqlTransaction(SqlDb& db);
    ~SqlTransaction();
    void Commit();

private:
    SqlDb& m_db;
    bool m_done = false;
};

}  // namespace tvnserver
