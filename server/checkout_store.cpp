#include "checkout_store.h"

namespace tvnserver {

namespace {

// The columns ReadCheckout reads, in its order; queries add their own after them.
const char* const kColumns =
    "SELECT c.id, c.item_id, c.user, c.project_id, c.base_version, c.date, c.comment, "
    "c.conflict_reported";

Checkout ReadCheckout(const SqlStmt& row) {
    return Checkout{row.Int(0), row.Int(1), row.Text(2), row.Int(3),
                    static_cast<int>(row.Int(4)), row.Int(5), row.Text(6), row.Int(7) != 0};
}

}  // namespace

std::vector<Checkout> CheckoutStore::ForItem(int64_t itemId) {
    SqlStmt query(m_db,
                  (std::string(kColumns) + " FROM checkouts c WHERE c.item_id = ?1 ORDER BY c.id")
                      .c_str());
    query.Bind(1, itemId);
    std::vector<Checkout> checkouts;
    while (query.Step()) checkouts.push_back(ReadCheckout(query));
    return checkouts;
}

std::optional<Checkout> CheckoutStore::ForItemAndUser(int64_t itemId, const std::string& user) {
    SqlStmt query(m_db,
                  (std::string(kColumns) +
                   " FROM checkouts c WHERE c.item_id = ?1 AND c.user = ?2")
                      .c_str());
    query.Bind(1, itemId).Bind(2, user);
    if (!query.Step()) return std::nullopt;
    return ReadCheckout(query);
}

std::vector<std::pair<std::string, Checkout>> CheckoutStore::InProject(int64_t projectId) {
    SqlStmt query(m_db, (std::string(kColumns) +
                         ", l.name FROM checkouts c JOIN links l ON l.item_id = c.item_id "
                         "WHERE l.project_id = ?1 AND l.deleted = 0 ORDER BY l.name, c.id")
                            .c_str());
    query.Bind(1, projectId);
    std::vector<std::pair<std::string, Checkout>> result;
    while (query.Step()) result.emplace_back(query.Text(8), ReadCheckout(query));
    return result;
}

void CheckoutStore::Put(const Checkout& checkout) {
    SqlStmt remove(m_db, "DELETE FROM checkouts WHERE item_id = ?1 AND user = ?2");
    remove.Bind(1, checkout.itemId).Bind(2, checkout.user).Run();
    SqlStmt insert(m_db,
                   "INSERT INTO checkouts(item_id, user, project_id, base_version, date, comment) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    insert.Bind(1, checkout.itemId).Bind(2, checkout.user).Bind(3, checkout.projectId)
        .Bind(4, checkout.baseVersion).Bind(5, checkout.date).Bind(6, checkout.comment).Run();
}

void CheckoutStore::Remove(int64_t id) {
    SqlStmt remove(m_db, "DELETE FROM checkouts WHERE id = ?1");
    remove.Bind(1, id).Run();
}

void CheckoutStore::MarkConflictReported(int64_t id) {
    SqlStmt update(m_db, "UPDATE checkouts SET conflict_reported = 1 WHERE id = ?1");
    update.Bind(1, id).Run();
}

void CheckoutStore::MoveToItem(int64_t fromItem, int64_t toItem, int64_t projectId) {
    SqlStmt update(m_db, "UPDATE checkouts SET item_id = ?2 WHERE item_id = ?1 AND project_id = ?3");
    update.Bind(1, fromItem).Bind(2, toItem).Bind(3, projectId).Run();
}

void CheckoutStore::MoveToProject(int64_t itemId, int64_t fromProject, int64_t toProject) {
    SqlStmt update(m_db,
                   "UPDATE checkouts SET project_id = ?3 WHERE item_id = ?1 AND project_id = ?2");
    update.Bind(1, itemId).Bind(2, fromProject).Bind(3, toProject).Run();
}

}  // namespace tvnserver
