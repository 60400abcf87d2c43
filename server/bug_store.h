// Bug-tracking items of a database: what the check-in dialog offers and what a check-in
// resolves.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sql_db.h"

namespace tvnserver {

struct Bug {
    int64_t id = 0;
    // description, details, category, type, version, project, priority, milestone, platform,
    // assignee, reporter, created, last modified, time estimate: the reply's order after the id.
    std::array<std::string, 14> fields;
    std::string status = "Open";
};

class BugStore {
public:
    explicit BugStore(SqlDb& db) : m_db(db) {}

    int64_t Add(int64_t databaseId, const Bug& bug);
    std::vector<Bug> OpenFor(int64_t databaseId, const std::string& assignee);
    std::optional<Bug> Get(int64_t databaseId, int64_t id);
    void AddComment(int64_t id, const std::string& comment);
    void LinkFile(int64_t id, const std::string& path, int version);
    void Resolve(int64_t id);

private:
    SqlDb& m_db;
};

}  // namespace tvnserver
