#include "file_store.h"

#include "change_sequence.h"
#include "server_time.h"

namespace tvnserver {

namespace {

const char* const kLinkColumns =
    "SELECT l.id, l.project_id, l.item_id, l.name, l.pin, l.deleted, i.is_binary "
    "FROM links l JOIN items i ON i.id = l.item_id ";

std::string LinkSql(const char* tail) { return std::string(kLinkColumns) + tail; }

FileLink ReadLink(const SqlStmt& row) {
    return FileLink{row.Int(0), row.Int(1), row.Int(2), row.Text(3),
                    static_cast<int>(row.Int(4)), row.Int(5) != 0, row.Int(6) != 0};
}

std::vector<FileLink> ReadLinks(SqlStmt& query) {
    std::vector<FileLink> links;
    while (query.Step()) links.push_back(ReadLink(query));
    return links;
}

// The columns ReadVersion reads, in its order; the content, when asked for, follows them.
const char* const kVersionColumns =
    "SELECT number, date, user, comment, mod_time, label, label_comment, action";

Version ReadVersion(const SqlStmt& row) {
    return Version{static_cast<int>(row.Int(0)), {}, row.Int(1), row.Text(2), row.Text(3),
                   row.Int(4), row.Text(5), row.Text(6), row.Text(7)};
}

}  // namespace

std::optional<FileLink> FileStore::Find(int64_t projectId, const std::string& name,
                                        bool deleted) {
    SqlStmt query(m_db, LinkSql("WHERE l.project_id = ?1 AND l.name = ?2 AND l.deleted = ?3 "
                                "ORDER BY l.id DESC LIMIT 1")
                            .c_str());
    query.Bind(1, projectId).Bind(2, name).Bind(3, deleted ? 1 : 0);
    if (!query.Step()) return std::nullopt;
    return ReadLink(query);
}

std::optional<FileLink> FileStore::Get(int64_t linkId) {
    SqlStmt query(m_db, LinkSql("WHERE l.id = ?1").c_str());
    query.Bind(1, linkId);
    if (!query.Step()) return std::nullopt;
    return ReadLink(query);
}

std::vector<FileLink> FileStore::InProject(int64_t projectId, bool deleted) {
    SqlStmt query(m_db, LinkSql("WHERE l.project_id = ?1 AND l.deleted = ?2 "
                                "ORDER BY l.name, l.id")
                            .c_str());
    query.Bind(1, projectId).Bind(2, deleted ? 1 : 0);
    return ReadLinks(query);
}

std::vector<FileLink> FileStore::LinksOf(int64_t itemId) {
    SqlStmt query(m_db, LinkSql("WHERE l.item_id = ?1 AND l.deleted = 0 ORDER BY l.id").c_str());
    query.Bind(1, itemId);
    return ReadLinks(query);
}

int FileStore::ShareCount(int64_t itemId) {
    // Links in deleted projects do not hold the item any more.
    SqlStmt query(m_db,
                  "SELECT count(*) FROM links l JOIN projects p ON p.id = l.project_id "
                  "WHERE l.item_id = ?1 AND l.deleted = 0 AND p.deleted = 0");
    query.Bind(1, itemId);
    query.Step();
    return static_cast<int>(query.Int(0));
}

int FileStore::Latest(int64_t itemId) {
    SqlStmt query(m_db, "SELECT coalesce(max(number), 0) FROM versions WHERE item_id = ?1");
    query.Bind(1, itemId);
    query.Step();
    return static_cast<int>(query.Int(0));
}

std::optional<Version> FileStore::GetVersion(int64_t itemId, int number, bool withContent) {
    SqlStmt query(m_db, (std::string(kVersionColumns) + (withContent ? ", content" : "") +
                         " FROM versions WHERE item_id = ?1 AND number = ?2")
                            .c_str());
    query.Bind(1, itemId).Bind(2, number);
    if (!query.Step()) return std::nullopt;
    Version version = ReadVersion(query);
    if (withContent) version.content = query.Text(8);
    return version;
}

std::vector<Version> FileStore::History(int64_t itemId) {
    SqlStmt query(m_db, (std::string(kVersionColumns) +
                         " FROM versions WHERE item_id = ?1 ORDER BY number DESC")
                            .c_str());
    query.Bind(1, itemId);
    std::vector<Version> versions;
    while (query.Step()) versions.push_back(ReadVersion(query));
    return versions;
}

std::optional<int> FileStore::VersionWithLabel(int64_t itemId, const std::string& label) {
    SqlStmt query(m_db,
                  "SELECT max(number) FROM versions WHERE item_id = ?1 AND label = ?2 "
                  "COLLATE NOCASE");
    query.Bind(1, itemId).Bind(2, label);
    if (!query.Step() || query.IsNull(0)) return std::nullopt;
    return static_cast<int>(query.Int(0));
}

std::optional<int> FileStore::VersionAt(int64_t itemId, int64_t seq) {
    SqlStmt query(m_db, "SELECT max(number) FROM versions WHERE item_id = ?1 AND seq < ?2");
    query.Bind(1, itemId).Bind(2, seq);
    if (!query.Step() || query.IsNull(0)) return std::nullopt;
    return static_cast<int>(query.Int(0));
}

int64_t FileStore::Add(int64_t projectId, const std::string& name, bool binary,
                       const Version& first) {
    SqlStmt item(m_db, "INSERT INTO items(is_binary) VALUES (?1)");
    item.Bind(1, binary ? 1 : 0).Run();
    int64_t itemId = m_db.LastInsertId();
    Version version = first;
    AddVersion(itemId, version);
    return Share(itemId, projectId, name);
}

int FileStore::AddVersion(int64_t itemId, Version version) {
    version.number = Latest(itemId) + 1;
    SqlStmt insert(m_db,
                   "INSERT INTO versions(item_id, number, content, date, user, comment, "
                   "mod_time, label, label_comment, action, seq) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
    insert.Bind(1, itemId).Bind(2, version.number).BindBlob(3, version.content)
        .Bind(4, version.date).Bind(5, version.user).Bind(6, version.comment)
        .Bind(7, version.modTime).Bind(8, version.label).Bind(9, version.labelComment)
        .Bind(10, version.action).Bind(11, NextChange(m_db)).Run();
    return version.number;
}

int64_t FileStore::Share(int64_t itemId, int64_t projectId, const std::string& name) {
    SqlStmt insert(m_db, "INSERT INTO links(project_id, item_id, name) VALUES (?1, ?2, ?3)");
    insert.Bind(1, projectId).Bind(2, itemId).Bind(3, name).Run();
    return m_db.LastInsertId();
}

int64_t FileStore::Branch(int64_t linkId) {
    std::optional<FileLink> link = Get(linkId);
    if (!link) throw SqlError("branch of an unknown link");
    SqlStmt item(m_db, "INSERT INTO items(is_binary) VALUES (?1)");
    item.Bind(1, link->binary ? 1 : 0).Run();
    int64_t itemId = m_db.LastInsertId();
    SqlStmt copy(m_db,
                 "INSERT INTO versions(item_id, number, content, date, user, comment, mod_time, "
                 "label, label_comment, action, seq) SELECT ?2, number, content, date, user, "
                 "comment, mod_time, label, label_comment, action, seq FROM versions "
                 "WHERE item_id = ?1");
    copy.Bind(1, link->itemId).Bind(2, itemId).Run();
    SqlStmt relink(m_db, "UPDATE links SET item_id = ?2 WHERE id = ?1");
    relink.Bind(1, linkId).Bind(2, itemId).Run();
    return itemId;
}

void FileStore::SetPin(int64_t linkId, int pin) {
    SqlStmt update(m_db, "UPDATE links SET pin = ?2 WHERE id = ?1");
    update.Bind(1, linkId).Bind(2, pin).Run();
}

void FileStore::SetDeleted(int64_t linkId, bool deleted) {
    SqlStmt update(m_db,
                   "UPDATE links SET deleted = ?2, deleted_at = ?3 "
                   "WHERE id = ?1");
    update.Bind(1, linkId).Bind(2, deleted ? 1 : 0).Bind(3, NowSeconds()).Run();
}

void FileStore::Rename(int64_t linkId, const std::string& name) {
    SqlStmt update(m_db, "UPDATE links SET name = ?2 WHERE id = ?1");
    update.Bind(1, linkId).Bind(2, name).Run();
}

void FileStore::Move(int64_t linkId, int64_t projectId) {
    SqlStmt update(m_db, "UPDATE links SET project_id = ?2 WHERE id = ?1");
    update.Bind(1, linkId).Bind(2, projectId).Run();
}

void FileStore::Destroy(int64_t linkId) {
    SqlStmt remove(m_db, "DELETE FROM links WHERE id = ?1");
    remove.Bind(1, linkId).Run();
    DropOrphanItems();
}

void FileStore::DropOrphanItems() {
    m_db.Exec("DELETE FROM items WHERE id NOT IN (SELECT item_id FROM links)");
}

}  // namespace tvnserver
