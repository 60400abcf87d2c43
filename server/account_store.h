// Databases (the top-level collections a client picks at login) and the users allowed in them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sql_db.h"

namespace tvnserver {

struct Database {
    int64_t id = 0;
    std::string name;
    std::string alias;
    bool bugTracking = false;
};

struct User {
    int64_t id = 0;
    std::string name;
    std::string passwordHash;
    bool canWrite = false;
};

class AccountStore {
public:
    explicit AccountStore(SqlDb& db) : m_db(db) {}

    std::vector<Database> Databases();
    // By name, or else by alias; both without regard to ASCII case.
    std::optional<Database> FindDatabase(const std::string& nameOrAlias);
    std::optional<Database> GetDatabase(int64_t id);
    // Creates the database together with its root project.
    int64_t AddDatabase(const std::string& name, const std::string& alias, bool bugTracking);

    std::optional<User> FindUser(const std::string& name);
    int64_t AddUser(const std::string& name, const std::string& password, bool canWrite);
    void AllowDatabase(int64_t userId, int64_t databaseId);
    bool MayUse(int64_t userId, int64_t databaseId);
    void SetPassword(int64_t userId, const std::string& password);

    void AddBugAccount(int64_t databaseId, const std::string& name, const std::string& password);
    bool CheckBugAccount(int64_t databaseId, const std::string& name, const std::string& password);

private:
    SqlDb& m_db;
};

}  // namespace tvnserver
