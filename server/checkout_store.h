// Check-outs belong to the item, so a shared file checked out through one project shows as
// checked out in every project that holds it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sql_db.h"

namespace tvnserver {

struct Checkout {
    int64_t id = 0;
    int64_t itemId = 0;
    std::string user;
    int64_t projectId = 0;
    int baseVersion = 0;
    int64_t date = 0;
    std::string comment;
    // A merge conflict was answered for this check-out: its next check-in replaces the latest
    // version as it stands, which is what the clients' conflict warning tells the user.
    bool conflictReported = false;
};

class CheckoutStore {
public:
    explicit CheckoutStore(SqlDb& db) : m_db(db) {}

    // Oldest first.
    std::vector<Checkout> ForItem(int64_t itemId);
    std::optional<Checkout> ForItemAndUser(int64_t itemId, const std::string& user);
    // Every check-out of items linked in the project, with the link's name.
    std::vector<std::pair<std::string, Checkout>> InProject(int64_t projectId);

    // A second check-out by the same user replaces the first (it moves to the new project).
    void Put(const Checkout& checkout);
    void Remove(int64_t id);
    void MarkConflictReported(int64_t id);
    // The check-outs taken through one project follow its link to another item (branch) or
    // to another project (move).
    void MoveToItem(int64_t fromItem, int64_t toItem, int64_t projectId);
    void MoveToProject(int64_t itemId, int64_t fromProject, int64_t toProject);

private:
    SqlDb& m_db;
};

}  // namespace tvnserver
