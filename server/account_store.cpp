#include "account_store.h"

#include "password_hash.h"
#include "server_time.h"

namespace tvnserver {

namespace {

Database ReadDatabase(const SqlStmt& row) {
    return Database{row.Int(0), row.Text(1), row.Text(2), row.Int(3) != 0};
}

}  // namespace

std::vector<Database> AccountStore::Databases() {
    SqlStmt query(m_db, "SELECT id, name, alias, bug_tracking FROM databases ORDER BY id");
    std::vector<Database> databases;
    while (query.Step()) databases.push_back(ReadDatabase(query));
    return databases;
}

std::optional<Database> AccountStore::FindDatabase(const std::string& nameOrAlias) {
    SqlStmt query(m_db,
                  "SELECT id, name, alias, bug_tracking FROM databases WHERE name = ?1 "
                  "UNION ALL SELECT id, name, alias, bug_tracking FROM databases "
                  "WHERE alias = ?1 AND alias <> '' LIMIT 1");
    query.Bind(1, nameOrAlias);
    if (!query.Step()) return std::nullopt;
    return ReadDatabase(query);
}

std::optional<Database> AccountStore::GetDatabase(int64_t id) {
    SqlStmt query(m_db, "SELECT id, name, alias, bug_tracking FROM databases WHERE id = ?1");
    query.Bind(1, id);
    if (!query.Step()) return std::nullopt;
    return ReadDatabase(query);
}

int64_t AccountStore::AddDatabase(const std::string& name, const std::string& alias,
                                  bool bugTracking) {
    SqlStmt insert(m_db, "INSERT INTO databases(name, alias, bug_tracking) VALUES (?1, ?2, ?3)");
    insert.Bind(1, name).Bind(2, alias).Bind(3, bugTracking ? 1 : 0).Run();
    int64_t id = m_db.LastInsertId();
    SqlStmt root(m_db,
                 "INSERT INTO projects(database_id, parent_id, name, created) "
                 "VALUES (?1, NULL, '$', ?2)");
    root.Bind(1, id).Bind(2, NowSeconds()).Run();
    return id;
}

std::optional<User> AccountStore::FindUser(const std::string& name) {
    SqlStmt query(m_db, "SELECT id, name, password_hash, can_write FROM users WHERE name = ?1");
    query.Bind(1, name);
    if (!query.Step()) return std::nullopt;
    return User{query.Int(0), query.Text(1), query.Text(2), query.Int(3) != 0};
}

int64_t AccountStore::AddUser(const std::string& name, const std::string& password,
                              bool canWrite) {
    SqlStmt insert(m_db, "INSERT INTO users(name, password_hash, can_write) VALUES (?1, ?2, ?3)");
    insert.Bind(1, name).Bind(2, HashPassword(password)).Bind(3, canWrite ? 1 : 0).Run();
    return m_db.LastInsertId();
}

void AccountStore::AllowDatabase(int64_t userId, int64_t databaseId) {
    SqlStmt insert(m_db, "INSERT OR IGNORE INTO user_databases VALUES (?1, ?2)");
    insert.Bind(1, userId).Bind(2, databaseId).Run();
}

bool AccountStore::MayUse(int64_t userId, int64_t databaseId) {
    SqlStmt query(m_db, "SELECT 1 FROM user_databases WHERE user_id = ?1 AND database_id = ?2");
    query.Bind(1, userId).Bind(2, databaseId);
    return query.Step();
}

void AccountStore::SetPassword(int64_t userId, const std::string& password) {
    SqlStmt update(m_db, "UPDATE users SET password_hash = ?2 WHERE id = ?1");
    update.Bind(1, userId).Bind(2, HashPassword(password)).Run();
}

void AccountStore::AddBugAccount(int64_t databaseId, const std::string& name,
                                 const std::string& password) {
    SqlStmt insert(m_db, "INSERT OR REPLACE INTO bug_accounts VALUES (?1, ?2, ?3)");
    insert.Bind(1, databaseId).Bind(2, name).Bind(3, HashPassword(password)).Run();
}

bool AccountStore::CheckBugAccount(int64_t databaseId, const std::string& name,
                                   const std::string& password) {
    SqlStmt query(m_db,
                  "SELECT password_hash FROM bug_accounts WHERE database_id = ?1 AND name = ?2");
    query.Bind(1, databaseId).Bind(2, name);
    return query.Step() && VerifyPassword(query.Text(0), password);
}

}  // namespace tvnserver
