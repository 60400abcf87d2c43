// The project tree of each database: live and deleted sub-projects, deploy folders and
// project labels.
//
// Rows, paths, depths and labels read once are remembered until ForgetCached, which the
// request handler calls at the start of every request (under the store's lock): a request
// that asks for the paths of a thousand projects in a deep tree then walks up the tree once,
// not once per project. The store's own changes keep what is remembered true.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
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
    int64_t seq = 0;  // its place among all versions and labels (set by AddLabel)
};

class ProjectStore {
public:
    explicit ProjectStore(SqlDb& db) : m_db(db) {}

    void ForgetCached();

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
    // Levels below the root: 0 for the root, 1 for "$/a".
    int Depth(int64_t id);
    // Levels of sub-projects below the project: 0 without any. Deleted ones count with
    // `withDeleted`, since a recovery brings them back where they were.
    int Height(int64_t id, bool withDeleted);
    // Whether `ancestor` is `project` or lies above it.
    bool Contains(int64_t ancestor, int64_t project);

    int64_t Create(int64_t databaseId, int64_t parentId, const std::string& name);
    void SetDeleted(int64_t id, bool deleted);
    void Destroy(int64_t id);
    void Rename(int64_t id, const std::string& name);
    void Move(int64_t id, int64_t newParentId);
    void SetDeployFolder(int64_t id, const std::string& folder);

    void AddLabel(int64_t id, const ProjectLabel& label);
    // The newest label of that name (without regard to ASCII case) on the project or, if it
    // has none, on its nearest ancestor that has one.
    std::optional<ProjectLabel> NearestLabel(int64_t id, const std::string& label);

private:
    // The project and its ancestors up to (without) the first one `known` holds, nearest
    // first; the root's parent id 0 ends the walk as well.
    template <typename Map>
    std::vector<Project> UpTo(int64_t id, const Map& known);
    // Live and deleted children.
    std::vector<Project> AllChildren(int64_t parentId);
    Project Remember(const Project& project);

    SqlDb& m_db;
    std::unordered_map<int64_t, Project> m_rows;
    std::unordered_map<int64_t, std::string> m_paths;
    std::unordered_map<int64_t, int> m_depths;
    std::string m_nearestLabelName;
    std::unordered_map<int64_t, std::optional<ProjectLabel>> m_nearestLabels;
};

}  // namespace tvnserver
