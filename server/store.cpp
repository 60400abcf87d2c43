#include "store.h"

namespace tvnserver {

namespace {

// Names compare with NOCASE, which folds ASCII letters only: other bytes of the clients'
// code page are kept and compared as they are.
const char* const kSchema = R"SQL(
CREATE TABLE databases (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE COLLATE NOCASE,
    alias TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    bug_tracking INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE users (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE COLLATE NOCASE,
    password_hash TEXT NOT NULL,
    can_write INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE user_databases (
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    database_id INTEGER NOT NULL REFERENCES databases(id) ON DELETE CASCADE,
    PRIMARY KEY (user_id, database_id)
);
CREATE TABLE projects (
    id INTEGER PRIMARY KEY,
    database_id INTEGER NOT NULL REFERENCES databases(id) ON DELETE CASCADE,
    parent_id INTEGER REFERENCES projects(id) ON DELETE CASCADE,
    name TEXT NOT NULL COLLATE NOCASE,
    deleted INTEGER NOT NULL DEFAULT 0,
    deleted_at INTEGER NOT NULL DEFAULT 0,
    deploy_folder TEXT NOT NULL DEFAULT '',
    created INTEGER NOT NULL,
    change_counter INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX projects_parent ON projects(parent_id, name);
CREATE TABLE items (
    id INTEGER PRIMARY KEY,
    is_binary INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE versions (
    item_id INTEGER NOT NULL REFERENCES items(id) ON DELETE CASCADE,
    number INTEGER NOT NULL,
    content BLOB NOT NULL,
    date INTEGER NOT NULL,
    user TEXT NOT NULL,
    comment TEXT NOT NULL DEFAULT '',
    mod_time INTEGER NOT NULL,
    label TEXT NOT NULL DEFAULT '',
    label_comment TEXT NOT NULL DEFAULT '',
    action TEXT NOT NULL,
    seq INTEGER NOT NULL,
    PRIMARY KEY (item_id, number)
);
CREATE TABLE links (
    id INTEGER PRIMARY KEY,
    project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
    item_id INTEGER NOT NULL REFERENCES items(id) ON DELETE CASCADE,
    name TEXT NOT NULL COLLATE NOCASE,
    pin INTEGER NOT NULL DEFAULT -1,
    deleted INTEGER NOT NULL DEFAULT 0,
    deleted_at INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX links_project ON links(project_id, name);
CREATE INDEX links_item ON links(item_id);
CREATE TABLE checkouts (
    id INTEGER PRIMARY KEY,
    item_id INTEGER NOT NULL REFERENCES items(id) ON DELETE CASCADE,
    user TEXT NOT NULL COLLATE NOCASE,
    project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
    base_version INTEGER NOT NULL,
    date INTEGER NOT NULL,
    comment TEXT NOT NULL DEFAULT '',
    conflict_reported INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX checkouts_item ON checkouts(item_id);
CREATE INDEX checkouts_project ON checkouts(project_id);
CREATE TABLE project_labels (
    id INTEGER PRIMARY KEY,
    project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
    label TEXT NOT NULL,
    comment TEXT NOT NULL DEFAULT '',
    date INTEGER NOT NULL,
    user TEXT NOT NULL,
    seq INTEGER NOT NULL
);
CREATE TABLE change_sequence (
    value INTEGER NOT NULL
);
CREATE INDEX project_labels_project ON project_labels(project_id);
INSERT INTO change_sequence(value) VALUES (0);
CREATE TABLE history (
    id INTEGER PRIMARY KEY,
    project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
    item_name TEXT NOT NULL DEFAULT '',
    is_file INTEGER NOT NULL DEFAULT 0,
    action TEXT NOT NULL,
    user TEXT NOT NULL,
    date INTEGER NOT NULL,
    comment TEXT NOT NULL DEFAULT '',
    version INTEGER NOT NULL DEFAULT 0,
    label TEXT NOT NULL DEFAULT '',
    label_comment TEXT NOT NULL DEFAULT ''
);
CREATE INDEX history_project ON history(project_id, date);
CREATE TABLE bugs (
    id INTEGER PRIMARY KEY,
    database_id INTEGER NOT NULL REFERENCES databases(id) ON DELETE CASCADE,
    description TEXT NOT NULL,
    details TEXT NOT NULL DEFAULT '',
    category TEXT NOT NULL DEFAULT '',
    type TEXT NOT NULL DEFAULT '',
    version TEXT NOT NULL DEFAULT '',
    project TEXT NOT NULL DEFAULT '',
    priority TEXT NOT NULL DEFAULT '',
    milestone TEXT NOT NULL DEFAULT '(None)',
    platform TEXT NOT NULL DEFAULT '',
    assignee TEXT NOT NULL COLLATE NOCASE,
    reporter TEXT NOT NULL DEFAULT '',
    created TEXT NOT NULL DEFAULT '',
    modified TEXT NOT NULL DEFAULT '',
    estimate TEXT NOT NULL DEFAULT '',
    status TEXT NOT NULL DEFAULT 'Open',
    comments TEXT NOT NULL DEFAULT ''
);
CREATE TABLE bug_links (
    bug_id INTEGER NOT NULL REFERENCES bugs(id) ON DELETE CASCADE,
    path TEXT NOT NULL,
    version INTEGER NOT NULL
);
CREATE TABLE bug_accounts (
    database_id INTEGER NOT NULL REFERENCES databases(id) ON DELETE CASCADE,
    name TEXT NOT NULL COLLATE NOCASE,
    password_hash TEXT NOT NULL,
    PRIMARY KEY (database_id, name)
);
)SQL";

}  // namespace

Store::Store(const std::string& path) : m_db(path) {
    m_db.Exec("PRAGMA journal_mode = WAL");
    m_db.Exec("PRAGMA synchronous = FULL");
    CreateOrCheckSchema();
}

void Store::CreateOrCheckSchema() {
    SqlTransaction transaction(m_db);
    SqlStmt version(m_db, "PRAGMA user_version");
    version.Step();
    int64_t found = version.Int(0);
    version.Reset();
    if (found == 0) {
        SqlStmt tables(m_db, "SELECT count(*) FROM sqlite_master");
        tables.Step();
        if (tables.Int(0) != 0)
            throw SqlError("the file holds another database (no schema version)");
        m_db.Exec(kSchema);
        m_db.Exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    } else if (found != kSchemaVersion) {
        throw SqlError("schema version " + std::to_string(found) + " is not the supported " +
                       std::to_string(kSchemaVersion));
    }
    transaction.Commit();
}

}  // namespace tvnserver
