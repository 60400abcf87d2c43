#include "project_store.h"

#include <algorithm>

#include "server_path.h"
#include "server_time.h"

namespace tvnserver {

namespace {

const char* const kColumns =
    "SELECT id, database_id, coalesce(parent_id, 0), name, deleted, deploy_folder, created "
    "FROM projects ";

Project ReadProject(const SqlStmt& row) {
    return Project{row.Int(0), row.Int(1),  row.Int(2), row.Text(3),
                   row.Int(4) != 0, row.Text(5), row.Int(6)};
}

std::string Sql(const char* tail) { return std::string(kColumns) + tail; }

}  // namespace

Project ProjectStore::Root(int64_t databaseId) {
    SqlStmt query(m_db, Sql("WHERE database_id = ?1 AND parent_id IS NULL").c_str());
    query.Bind(1, databaseId);
    if (!query.Step()) throw SqlError("database without a root project");
    return ReadProject(query);
}

std::optional<Project> ProjectStore::Get(int64_t id) {
    SqlStmt query(m_db, Sql("WHERE id = ?1").c_str());
    query.Bind(1, id);
    if (!query.Step()) return std::nullopt;
    return ReadProject(query);
}

std::optional<Project> ProjectStore::Child(int64_t parentId, const std::string& name,
                                           bool deleted) {
    SqlStmt query(m_db, Sql("WHERE parent_id = ?1 AND name = ?2 AND deleted = ?3 "
                            "ORDER BY id DESC LIMIT 1")
                            .c_str());
    query.Bind(1, parentId).Bind(2, name).Bind(3, deleted ? 1 : 0);
    if (!query.Step()) return std::nullopt;
    return ReadProject(query);
}

std::optional<Project> ProjectStore::Find(int64_t databaseId,
                                          const std::vector<std::string>& components) {
    Project current = Root(databaseId);
    for (const std::string& name : components) {
        std::optional<Project> child = Child(current.id, name, false);
        if (!child) return std::nullopt;
        current = *child;
    }
    return current;
}

std::vector<Project> ProjectStore::Children(int64_t parentId, bool deleted) {
    SqlStmt query(m_db, Sql("WHERE parent_id = ?1 AND deleted = ?2 ORDER BY name, id").c_str());
    query.Bind(1, parentId).Bind(2, deleted ? 1 : 0);
    std::vector<Project> children;
    while (query.Step()) children.push_back(ReadProject(query));
    return children;
}

std::vector<Project> ProjectStore::Subtree(const Project& top) {
    std::vector<Project> result{top};
    for (size_t i = 0; i < result.size(); ++i) {
        std::vector<Project> children = Children(result[i].id, false);
        result.insert(result.begin() + static_cast<long>(i) + 1, children.begin(),
                      children.end());
    }
    return result;
}

std::string ProjectStore::PathOf(int64_t id) {
    std::vector<std::string> names;
    for (std::optional<Project> project = Get(id); project && project->parentId != 0;
         project = Get(project->parentId))
        names.push_back(project->name);
    std::reverse(names.begin(), names.end());
    return JoinServerPath(names);
}

bool ProjectStore::Contains(int64_t ancestor, int64_t project) {
    for (std::optional<Project> current = Get(project); current; current = Get(current->parentId))
        if (current->id == ancestor) return true;
    return false;
}

int64_t ProjectStore::Create(int64_t databaseId, int64_t parentId, const std::string& name) {
    SqlStmt insert(m_db,
                   "INSERT INTO projects(database_id, parent_id, name, created) "
                   "VALUES (?1, ?2, ?3, ?4)");
    insert.Bind(1, databaseId).Bind(2, parentId).Bind(3, name).Bind(4, NowSeconds()).Run();
    return m_db.LastInsertId();
}

void ProjectStore::SetDeleted(int64_t id, bool deleted) {
    SqlStmt update(m_db,
                   "UPDATE projects SET deleted = ?2, deleted_at = ?3, "
                   "change_counter = change_counter + 1 WHERE id = ?1");
    update.Bind(1, id).Bind(2, deleted ? 1 : 0).Bind(3, NowSeconds()).Run();
}

void ProjectStore::Destroy(int64_t id) {
    // Sub-projects, links, check-outs, labels and history go by cascade; the items left
    // without any link are removed by the caller's file store.
    SqlStmt remove(m_db, "DELETE FROM projects WHERE id = ?1");
    remove.Bind(1, id).Run();
}

void ProjectStore::Rename(int64_t id, const std::string& name) {
    SqlStmt update(m_db,
                   "UPDATE projects SET name = ?2, change_counter = change_counter + 1 "
                   "WHERE id = ?1");
    update.Bind(1, id).Bind(2, name).Run();
}

void ProjectStore::Move(int64_t id, int64_t newParentId) {
    SqlStmt update(m_db,
                   "UPDATE projects SET parent_id = ?2, change_counter = change_counter + 1 "
                   "WHERE id = ?1");
    update.Bind(1, id).Bind(2, newParentId).Run();
}

void ProjectStore::SetDeployFolder(int64_t id, const std::string& folder) {
    SqlStmt update(m_db, "UPDATE projects SET deploy_folder = ?2 WHERE id = ?1");
    update.Bind(1, id).Bind(2, folder).Run();
}

void ProjectStore::AddLabel(int64_t id, const ProjectLabel& label) {
    SqlStmt insert(m_db,
                   "INSERT INTO project_labels(project_id, label, comment, date, user) "
                   "VALUES (?1, ?2, ?3, ?4, ?5)");
    insert.Bind(1, id).Bind(2, label.label).Bind(3, label.comment).Bind(4, label.date)
        .Bind(5, label.user).Run();
}

std::vector<std::pair<int64_t, ProjectLabel>> ProjectStore::LabelsUpward(int64_t id) {
    std::vector<std::pair<int64_t, ProjectLabel>> labels;
    SqlStmt query(m_db,
                  "SELECT label, comment, date, user FROM project_labels WHERE project_id = ?1 "
                  "ORDER BY date DESC, id DESC");
    for (std::optional<Project> current = Get(id); current; current = Get(current->parentId)) {
        query.Reset();
        query.Bind(1, current->id);
        while (query.Step())
            labels.emplace_back(current->id, ProjectLabel{query.Text(0), query.Text(1),
                                                          query.Int(2), query.Text(3)});
    }
    return labels;
}

}  // namespace tvnserver
