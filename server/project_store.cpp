#include "project_store.h"

#include <algorithm>

#include "change_sequence.h"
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

void ProjectStore::ForgetCached() {
    m_rows.clear();
    m_paths.clear();
    m_depths.clear();
    m_nearestLabels.clear();
}

Project ProjectStore::Remember(const Project& project) {
    m_rows.insert_or_assign(project.id, project);
    return project;
}

Project ProjectStore::Root(int64_t databaseId) {
    SqlStmt query(m_db, Sql("WHERE database_id = ?1 AND parent_id IS NULL").c_str());
    query.Bind(1, databaseId);
    if (!query.Step()) throw SqlError("database without a root project");
    return Remember(ReadProject(query));
}

std::optional<Project> ProjectStore::Get(int64_t id) {
    if (auto known = m_rows.find(id); known != m_rows.end()) return known->second;
    SqlStmt query(m_db, Sql("WHERE id = ?1").c_str());
    query.Bind(1, id);
    if (!query.Step()) return std::nullopt;
    return Remember(ReadProject(query));
}

std::optional<Project> ProjectStore::Child(int64_t parentId, const std::string& name,
                                           bool deleted) {
    SqlStmt query(m_db, Sql("WHERE parent_id = ?1 AND name = ?2 AND deleted = ?3 "
                            "ORDER BY id DESC LIMIT 1")
                            .c_str());
    query.Bind(1, parentId).Bind(2, name).Bind(3, deleted ? 1 : 0);
    if (!query.Step()) return std::nullopt;
    return Remember(ReadProject(query));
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
    while (query.Step()) children.push_back(Remember(ReadProject(query)));
    return children;
}

std::vector<Project> ProjectStore::AllChildren(int64_t parentId) {
    SqlStmt query(m_db, Sql("WHERE parent_id = ?1").c_str());
    query.Bind(1, parentId);
    std::vector<Project> children;
    while (query.Step()) children.push_back(Remember(ReadProject(query)));
    return children;
}

std::vector<Project> ProjectStore::Subtree(const Project& top) {
    // Depth first with a stack of its own: the tree may be deeper than a thread's stack
    // could recurse.
    std::vector<Project> result;
    std::vector<Project> pending{top};
    while (!pending.empty()) {
        Project project = std::move(pending.back());
        pending.pop_back();
        std::vector<Project> children = Children(project.id, false);
        pending.insert(pending.end(), children.rbegin(), children.rend());
        result.push_back(std::move(project));
    }
    return result;
}

template <typename Map>
std::vector<Project> ProjectStore::UpTo(int64_t id, const Map& known) {
    std::vector<Project> chain;
    for (int64_t current = id; current != 0 && known.find(current) == known.end();) {
        std::optional<Project> project = Get(current);
        if (!project) break;
        chain.push_back(*project);
        current = project->parentId;
    }
    return chain;
}

std::string ProjectStore::PathOf(int64_t id) {
    std::vector<Project> chain = UpTo(id, m_paths);
    auto known = m_paths.find(chain.empty() ? id : chain.back().parentId);
    std::string path = known != m_paths.end() ? known->second : "$/";
    for (auto project = chain.rbegin(); project != chain.rend(); ++project) {
        if (project->parentId != 0) path = ChildPath(path, project->name);
        m_paths.emplace(project->id, path);
    }
    return path;
}

int ProjectStore::Depth(int64_t id) {
    std::vector<Project> chain = UpTo(id, m_depths);
    auto known = m_depths.find(chain.empty() ? id : chain.back().parentId);
    int depth = known != m_depths.end() ? known->second : -1;
    for (auto project = chain.rbegin(); project != chain.rend(); ++project)
        m_depths.emplace(project->id, ++depth);
    return std::max(depth, 0);
}

int ProjectStore::Height(int64_t id, bool withDeleted) {
    int height = 0;
    std::vector<int64_t> level{id};
    while (true) {
        std::vector<int64_t> below;
        for (int64_t parent : level)
            for (const Project& child :
                 withDeleted ? AllChildren(parent) : Children(parent, false))
                below.push_back(child.id);
        if (below.empty()) return height;
        ++height;
        level = std::move(below);
    }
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
    m_rows.erase(id);
}

void ProjectStore::Destroy(int64_t id) {
    // Deepest first, so that each delete cascades only to the links, check-outs, labels and
    // history of that one project: a cascade down the tree would recurse once per level, and
    // SQLite stops such a recursion at 1000 levels. The items left without any link are
    // removed by the caller's file store.
    std::vector<int64_t> doomed{id};
    for (size_t i = 0; i < doomed.size(); ++i)
        for (const Project& child : AllChildren(doomed[i])) doomed.push_back(child.id);
    SqlStmt remove(m_db, "DELETE FROM projects WHERE id = ?1");
    for (auto project = doomed.rbegin(); project != doomed.rend(); ++project) {
        remove.Reset();
        remove.Bind(1, *project).Run();
    }
    ForgetCached();
}

void ProjectStore::Rename(int64_t id, const std::string& name) {
    SqlStmt update(m_db,
                   "UPDATE projects SET name = ?2, change_counter = change_counter + 1 "
                   "WHERE id = ?1");
    update.Bind(1, id).Bind(2, name).Run();
    ForgetCached();
}

void ProjectStore::Move(int64_t id, int64_t newParentId) {
    SqlStmt update(m_db,
                   "UPDATE projects SET parent_id = ?2, change_counter = change_counter + 1 "
                   "WHERE id = ?1");
    update.Bind(1, id).Bind(2, newParentId).Run();
    ForgetCached();
}

void ProjectStore::SetDeployFolder(int64_t id, const std::string& folder) {
    SqlStmt update(m_db, "UPDATE projects SET deploy_folder = ?2 WHERE id = ?1");
    update.Bind(1, id).Bind(2, folder).Run();
    m_rows.erase(id);
}

void ProjectStore::AddLabel(int64_t id, const ProjectLabel& label) {
    SqlStmt insert(m_db,
                   "INSERT INTO project_labels(project_id, label, comment, date, user, seq) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    insert.Bind(1, id).Bind(2, label.label).Bind(3, label.comment).Bind(4, label.date)
        .Bind(5, label.user).Bind(6, NextChange(m_db)).Run();
    m_nearestLabels.clear();
}

std::optional<ProjectLabel> ProjectStore::NearestLabel(int64_t id, const std::string& label) {
    // Remembered for one label name at a time: a request asks for one.
    if (m_nearestLabelName != label) {
        m_nearestLabels.clear();
        m_nearestLabelName = label;
    }
    std::vector<Project> chain = UpTo(id, m_nearestLabels);
    auto known = m_nearestLabels.find(chain.empty() ? id : chain.back().parentId);
    std::optional<ProjectLabel> nearest =
        known != m_nearestLabels.end() ? known->second : std::nullopt;
    // Labels compare like names: ASCII letters without regard to case.
    SqlStmt query(m_db,
                  "SELECT label, comment, date, user, seq FROM project_labels "
                  "WHERE project_id = ?1 AND label = ?2 COLLATE NOCASE ORDER BY seq DESC LIMIT 1");
    for (auto project = chain.rbegin(); project != chain.rend(); ++project) {
        query.Reset();
        query.Bind(1, project->id).Bind(2, label);
        if (query.Step())
            nearest = ProjectLabel{query.Text(0), query.Text(1), query.Int(2), query.Text(3),
                                   query.Int(4)};
        m_nearestLabels.emplace(project->id, nearest);
    }
    return nearest;
}

}  // namespace tvnserver
