// What the environment asks about its files: their source-control status, and which files of
// its folders the server has.
#include <mutex>

#include "file_entry.h"
#include "local_files.h"
#include "local_path_map.h"
#include "local_time.h"
#include "no_case.h"
#include "platform/safe_join.h"
#include "scc_app.h"
#include "scc_mapped_file.h"
#include "scc_provider.h"
#include "scc_session.h"
#include "tree_paths.h"

namespace scc {

namespace {

using GlobalLock = std::unique_lock<std::recursive_timed_mutex>;

SccLong StatusOfEntry(const CSccSession& session, const tvn::FileEntry& entry,
                      const MappedFile& file) {
  SccLong status = kStatusControlled;
  if (tvn::GetCheckoutState(&entry, session.UserName(), file.project) == 2)
    status |= kStatusCheckedOut | kStatusOutByUser;
  else if (!entry.checkedOutBy.empty())
    status |= kStatusOutOtherUser;
  if (entry.pinStatus != -1) status |= kStatusPinned;
  if (entry.pinStatus > 0) status |= kStatusPinnedVersion;
  const auto path = platform::SafeJoin(file.folder, file.name);
  const tvn::TimeValue time = path ? tvn::GetFileModTime(*path) : tvn::TimeValue();
  if (!time || entry.localVersion < 0 || !entry.localTime ||
      entry.localVersion != entry.serverVersion)
    status |= kStatusOutOfDate;
  else if (!tvn::SameStoredTime(entry.localTime, time))
    status |= kStatusModified;
  return status;
}

SccLong StatusOfFile(CSccSession& session, CSccContext& context, const std::string& path) {
  const MappedFile file = MapFile(context, path);
  if (file.project.empty()) return 0;
  tvn::ProjectNode* node = tvn::FindProjectNode(session.Tree(), file.project);
  if (!node) return 0;
  if (!node->listingLoaded) {
    session.GetFileList(&context, file.project);
    // The reply may have replaced what the tree holds.
    node = tvn::FindProjectNode(session.Tree(), file.project);
    if (!node) return 0;
  }
  const tvn::FileEntry* entry = node->FindFile(file.name);
  return entry ? StatusOfEntry(session, *entry, file) : 0;
}

// Files of the server named below a local folder; names that cannot be local names are skipped.
void ReportEntry(const PopulateCallback& callback, const std::string& folder,
                 const tvn::FileEntry& entry, SccLong status) {
  if (auto path = platform::SafeJoin(folder, entry.name)) callback(true, status, *path);
}

}  // namespace

SccResult QueryInfo(CSccApp& app, CSccContext& context, const std::vector<std::string>& names,
                    std::vector<SccLong>& status) {
  GlobalLock lock(app.GlobalLock());
  CSccSession& session = app.Session();
  // Opening the state file reloads it when another program changed it since.
  const bool changed = session.BeginOperation(true);
  session.EndOperation({}, false, false);
  if (changed) {
    for (const std::string& name : names) {
      const MappedFile file = MapFile(context, name);
      if (tvn::ProjectNode* node = tvn::FindProjectNode(session.Tree(), file.project))
        node->listingLoaded = false;
    }
  }
  status.assign(names.size(), 0);
  for (size_t i = 0; i < names.size(); ++i) status[i] = StatusOfFile(session, context, names[i]);
  return kOk;
}

SccResult PopulateList(CSccApp& app, CSccContext& context, const std::vector<std::string>& names,
                       const PopulateCallback& callback, std::vector<SccLong>& status,
                       SccLong options) {
  CSccSession& session = app.Session();
  if (options & kOptionFolders) {
    GlobalLock lock(app.GlobalLock());
    // The files are reported in the folder they were asked for, which for a sub-folder is not
    // the project's own folder.
    std::vector<std::string> folders = names;
    if (folders.empty()) folders.push_back(context.localPath);
    for (const std::string& folder : folders) {
      const auto mapped = MapLocalPath(context.localPath, context.project, folder);
      tvn::ProjectNode* node =
          mapped ? tvn::FindProjectNode(session.Tree(), mapped->project) : nullptr;
      if (!node) continue;
      for (const auto& entry : node->files) ReportEntry(callback, folder, *entry, kStatusControlled);
    }
    return kOk;
  }

  const SccResult queried = QueryInfo(app, context, names, status);
  if (queried != kOk) return queried;
  GlobalLock lock(app.GlobalLock());
  struct Recorded {
    std::string project;
    std::string folder;
  };
  std::vector<Recorded> recorded;
  for (size_t i = 0; i < names.size(); ++i) {
    const MappedFile file = MapFile(context, names[i]);
    tvn::ProjectNode* node = tvn::FindProjectNode(session.Tree(), file.project);
    if (!node) continue;
    bool known = false;
    for (const Recorded& r : recorded) known = known || tvn::EqualsNoCase(r.project, file.project);
    if (!known) recorded.push_back({file.project, file.folder});
    if (tvn::FileEntry* entry = node->FindFile(file.name)) {
      entry->seen = true;
    } else {
      callback(false, 0, names[i]);
      status[i] = 0;
    }
  }
  if (recorded.empty()) recorded.push_back({context.project, context.localPath});
  // Collected first: asking for a status may reload the tree and with it the entries.
  std::vector<std::string> added;
  for (const Recorded& r : recorded) {
    tvn::ProjectNode* node = tvn::FindProjectNode(session.Tree(), r.project);
    if (!node) continue;
    for (const auto& entry : node->files) {
      if (entry->seen) {
        entry->seen = false;
      } else if (auto path = platform::SafeJoin(r.folder, entry->name)) {
        added.push_back(*path);
      }
    }
  }
  for (const std::string& path : added) {
    std::vector<SccLong> one;
    QueryInfo(app, context, {path}, one);
    callback(true, one.front(), path);
  }
  return kOk;
}

}  // namespace scc
