// Files: an item is the physical file with its versions; a link places an item in a project
// under a name. A shared file is one item with several links; branching gives a link its own
// item.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sql_db.h"

namespace tvnserver {

struct FileLink {
    int64_t id = 0;
    int64_t projectId = 0;
    int64_t itemId = 0;
    std::string name;
    int pin = -1;
    bool deleted = false;
    bool binary = false;
};

struct Version {
    int number = 0;
    std::string content;
    int64_t date = 0;
    std::string user;
    std::string comment;
    int64_t modTime = 0;
    std::string label;
    std::string labelComment;
    std::string action;
};

class FileStore {
public:
    explicit FileStore(SqlDb& db) : m_db(db) {}

    std::optional<FileLink> Find(int64_t projectId, const std::string& name, bool deleted);
    std::optional<FileLink> Get(int64_t linkId);
    // Sorted without regard to ASCII case.
    std::vector<FileLink> InProject(int64_t projectId, bool deleted);
    std::vector<FileLink> LinksOf(int64_t itemId);
    int ShareCount(int64_t itemId);

    int Latest(int64_t itemId);
    std::optional<Version> GetVersion(int64_t itemId, int number, bool withContent = true);
    // Newest first, without content.
    std::vector<Version> History(int64_t itemId);
    // The newest version carrying this label.
    std::optional<int> VersionWithLabel(int64_t itemId, const std::string& label);
    // The newest version made before the change numbered `seq` (see change_sequence.h).
    std::optional<int> VersionAt(int64_t itemId, int64_t seq);

    int64_t Add(int64_t projectId, const std::string& name, bool binary, const Version& first);
    // Appends version latest + 1 with the next change number and returns its number.
    int AddVersion(int64_t itemId, Version version);
    int64_t Share(int64_t itemId, int64_t projectId, const std::string& name);
    // Gives the link its own item with a copy of the whole history; returns the new item.
    int64_t Branch(int64_t linkId);

    void SetPin(int64_t linkId, int pin);
    void SetDeleted(int64_t linkId, bool deleted);
    void Rename(int64_t linkId, const std::string& name);
    void Move(int64_t linkId, int64_t projectId);
    void Destroy(int64_t linkId);
    // Removes items that no link refers to any more.
    void DropOrphanItems();

private:
    SqlDb& m_db;
};

}  // namespace tvnserver
