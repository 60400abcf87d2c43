#include "bug_store.h"

namespace tvnserver {

namespace {

const char* const kColumns =
    "SELECT id, description, details, category, type, version, project, priority, milestone, "
    "platform, assignee, reporter, created, modified, estimate, status FROM bugs ";

Bug ReadBug(const SqlStmt& row) {
    Bug bug;
    bug.id = row.Int(0);
    for (size_t i = 0; i < bug.fields.size(); ++i) bug.fields[i] = row.Text(static_cast<int>(i) + 1);
    bug.status = row.Text(15);
    return bug;
}

}  // namespace

int64_t BugStore::Add(int64_t databaseId, const Bug& bug) {
    SqlStmt insert(m_db,
                   "INSERT INTO bugs(database_id, description, details, category, type, version, "
                   "project, priority, milestone, platform, assignee, reporter, created, "
                   "modified, estimate, status) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
                   "?11, ?12, ?13, ?14, ?15, ?16)");
    insert.Bind(1, databaseId);
    for (size_t i = 0; i < bug.fields.size(); ++i)
        insert.Bind(static_cast<int>(i) + 2, bug.fields[i]);
    insert.Bind(16, bug.status).Run();
    return m_db.LastInsertId();
}

std::vector<Bug> BugStore::OpenFor(int64_t databaseId, const std::string& assignee) {
    SqlStmt query(m_db, (std::string(kColumns) +
                         "WHERE database_id = ?1 AND assignee = ?2 AND status = 'Open' "
                         "ORDER BY id")
                            .c_str());
    query.Bind(1, databaseId).Bind(2, assignee);
    std::vector<Bug> bugs;
    while (query.Step()) bugs.push_back(ReadBug(query));
    return bugs;
}

std::optional<Bug> BugStore::Get(int64_t databaseId, int64_t id) {
    SqlStmt query(m_db, (std::string(kColumns) + "WHERE database_id = ?1 AND id = ?2").c_str());
    query.Bind(1, databaseId).Bind(2, id);
    if (!query.Step()) return std::nullopt;
    return ReadBug(query);
}

void BugStore::AddComment(int64_t id, const std::string& comment) {
    SqlStmt update(m_db,
                   "UPDATE bugs SET comments = comments || CASE WHEN comments = '' THEN '' "
                   "ELSE char(13, 10) END || ?2 WHERE id = ?1");
    update.Bind(1, id).Bind(2, comment).Run();
}

void BugStore::LinkFile(int64_t id, const std::string& path, int version) {
    SqlStmt insert(m_db, "INSERT INTO bug_links(bug_id, path, version) VALUES (?1, ?2, ?3)");
    insert.Bind(1, id).Bind(2, path).Bind(3, version).Run();
}

void BugStore::Resolve(int64_t id) {
    SqlStmt update(m_db, "UPDATE bugs SET status = 'Resolved' WHERE id = ?1");
    update.Bind(1, id).Run();
}

}  // namespace tvnserver
