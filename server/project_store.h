// The project tree of each database: live and deleted sub-projects, deploy folders and
// project labels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sql_db.h"

namespace tvnserver {

struct Project {
    int64_t id = 0;
    int64_t databaseId = 0;
    int64_t parentId = 0;  // 0 for the root
    std::string name;      // "$" for the root
    bool deleted = false;
    std::string deployFolder;
    int64_t created = 0;
};

struct ProjectLabel {
    std::string label;
    std::string comment;
    int64_t date = 0;
    std::string user;
};

class ProjectStore {
public:
    explicit ProjectStore(SqlDb& db) : m_db(db) {}

    Project Root(int64_t databaseId);
    std::optional<Project> Get(int64_t id);
    // A live project by its path components below the root.
    std::optional<Project> Find(int64_t databaseId, const std::vector<std::string>& components);
    std::optional<Project> Child(int64_t parentId, const std::string& name, bool deleted);
    // Children sorted without regard to ASCII case.
    std::vector<Project> Children(int64_t parentId, bool deleted);
    // The live project and every live project below it, parents before children.
    std::vector<Project> Subtree(const Project& top);
    std::string PathOf(int64_t id);
    // Whether `ancestor` is `project` or lies above it.
    bool Contains(int64_t ancestor, int64_t project);

    int64_t Create(int64_t databaseId, int64_t parentId, const std::string& name);
    void SetDeleted(int64_t id, bool deleted);
    void Destroy(int64_t id);
    void Rename(int64_t id, const std::string& name);
    void Move(int64_t id, int64_t newParentId);
    void SetDeployFolder(int64_t id, const std::string& folder);

    void AddLabel(int64_t id, const ProjectLabel& label);
    // The labels of the project and its ancestors, nearest first.
    std::vector<std::pair<int64_t, ProjectLabel>> LabelsUpward(int64_t id);

private:
    SqlDb& m_db;
};

}  // namespace tvnserver
