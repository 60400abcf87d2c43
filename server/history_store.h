// Project history: one event per change in a project, for the project history reply. File
// history comes from the versions themselves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sql_db.h"

namespace tvnserver {

struct HistoryEvent {
    int64_t projectId = 0;
    std::string itemName;  // empty: the project itself
    bool isFile = false;
    std::string action;
    std::string user;
    int64_t date = 0;
    std::string comment;
    int version = 0;
    std::string label;
    std::string labelComment;
};

struct HistoryQuery {
    std::vector<int64_t> projects;
    bool ignoreFiles = false;
    std::optional<int64_t> from;   // first second included
    std::optional<int64_t> until;  // first second excluded
};

class HistoryStore {
public:
    explicit HistoryStore(SqlDb& db) : m_db(db) {}

    void Record(const HistoryEvent& event);
    // Newest first.
    std::vector<HistoryEvent> Query(const HistoryQuery& query);

private:
    SqlDb& m_db;
};

}  // namespace tvnserver
