#include "state_store.h"

#include <cstdio>

#include "local_files.h"
#include "platform/app_data_folder.h"
#include "platform/atomic_file.h"
#include "platform/file_attributes.h"
#include "platform/safe_join.h"
#include "server_address.h"
#include "state_file_format.h"
#include "state_index.h"

namespace tvn {

namespace {

constexpr const char kIndexName[] = "index.tvn";

std::string WithPath(const char* format, const std::string& path) {
  std::string text(format);
  size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, path);
  return text;
}

// The folder the program was started from; a bare program name means the current folder.
std::string ProgramFolder(const std::string& moduleName) {
  std::string folder = SplitPath(moduleName, '/').first;
  return folder.empty() ? std::string(".") : folder;
}

void Error(std::vector<StateMessage>& messages, std::string text) {
  messages.push_back({StateMessage::kError, std::move(text)});
}

// Installations that kept the tree next to the program get it copied to the new place once.
void UpgradeOldStateFolder(const StateLocation& location, std::vector<StateMessage>& messages) {
  if (location.moduleName.empty() || platform::IsFolder(location.stateFolder)) return;
  std::string old = GetOldStateFolder(location.moduleName);
  if (!platform::IsFolder(old)) return;
  if (!CopyFolderTree(old, location.stateFolder))
    Error(messages,
          "Telvane was unable to upgrade your project information. The project tree will have "
          "to be downloaded.");
}

// Still older installations kept one file per server next to the program. Its first line is
// dropped and the rest becomes the database's state file.
bool MoveOldestStateFile(const StateLocation& location, const std::string& host,
                         const std::string& path, std::vector<StateMessage>& messages) {
  if (location.moduleName.empty()) return false;
  auto key = ServerFolderKey(host);
  auto old = key ? platform::SafeJoin(ProgramFolder(location.moduleName), *key + ".tvn")
                 : std::nullopt;
  std::string bytes;
  if (!old || !platform::IsRegularFile(*old)) return false;
  size_t firstLineEnd = std::string::npos;
  if (ReadFileBytes(*old, bytes)) firstLineEnd = bytes.find("\r\n");
  if (firstLineEnd == std::string::npos ||
      !platform::ReplaceFileAtomically(path, std::string_view(bytes).substr(firstLineEnd + 2)) ||
      std::remove(old->c_str()) != 0) {
    Error(messages, "无法转换 TVN 文件为新格式");
    return platform::IsRegularFile(path);
  }
  return true;
}

// A damaged file is moved out of the way, never overwritten: it may be all that is left of
// the user's working-folder settings.
bool KeepAside(const std::string& path) {
  return std::rename(path.c_str(), (path + ".bad").c_str()) == 0;
}

bool CreateEmpty(const std::string& path) { return platform::ReplaceFileAtomically(path, ""); }

// The pairs of the index; a missing index is an empty one. False for an index that exists
// but cannot be read: rewriting it from nothing would lose every other database's file.
bool ReadStateIndex(const std::string& indexPath, std::vector<StateIndexEntry>& entries) {
  std::string bytes;
  if (!ReadFileBytes(indexPath, bytes) && platform::FileExists(indexPath)) return false;
  entries = ParseStateIndex(bytes);
  return true;
}

}  // namespace

std::string GetStateFolder() {
  CreateFolderPath(platform::ProductDataFolder());
  return platform::ProductDataFolder() + "/servers";
}

std::string GetOldStateFolder(const std::string& moduleName) {
  return ProgramFolder(moduleName) + "/servers";
}

std::optional<std::string> AppendIndexEntry(const std::string& indexPath,
                                            const std::string& databaseKey, std::string* error) {
  std::vector<StateIndexEntry> entries;
  if (!ReadStateIndex(indexPath, entries)) {
    if (error) *error = "cannot read " + indexPath;
    return std::nullopt;
  }
  std::string fileName = NextStateFileName(entries);
  entries.push_back({databaseKey, fileName});
  if (!platform::ReplaceFileAtomically(indexPath, FormatStateIndex(entries), error))
    return std::nullopt;
  return fileName;
}

std::optional<std::string> ResolveStateFile(const std::string& stateFolder, const std::string& host,
                                            const std::string& databaseKey,
                                            std::vector<StateMessage>& messages) {
  auto key = ServerFolderKey(host);
  auto serverFolder = key ? platform::SafeJoin(stateFolder, *key) : std::nullopt;
  if (!serverFolder) {
    Error(messages, "No state folder can be named after the server \"" + host + "\"");
    return std::nullopt;
  }
  // The key is one line of the index: a line break in it would shift every pair after it.
  if (databaseKey.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
    Error(messages, "The database name cannot hold a line break");
    return std::nullopt;
  }
  if (!CreateFolderPath(*serverFolder)) {
    Error(messages, WithPath("无法创建文件: %s", *serverFolder));
    return std::nullopt;
  }
  std::string indexPath = *serverFolder + "/" + kIndexName;
  std::vector<StateIndexEntry> entries;
  if (!ReadStateIndex(indexPath, entries)) {
    Error(messages, WithPath("无法打开文件: %s", indexPath));
    return std::nullopt;
  }
  auto fileName = FindStateFileName(entries, databaseKey);
  if (!fileName) {
    std::string error;
    fileName = AppendIndexEntry(indexPath, databaseKey, &error);
    if (!fileName) {
      Error(messages, WithPath("无法创建文件: %s", indexPath) + " (" + error + ")");
      return std::nullopt;
    }
  }
  return *serverFolder + "/" + *fileName;
}

StateOpenResult OpenStateFile(ProjectTree& tree, const std::string& host,
                              const std::string& databaseKey, platform::NamedMutex& mutex,
                              platform::FileStamp& lastTime, bool createAll, StateFileHandle& file,
                              const StateLocation& location) {
  StateOpenResult result;
  file = StateFileHandle();
  if (!mutex.Lock()) {
    Error(result.messages, "无法获取文件的独占访问权限");
    return result;
  }
  result.locked = true;
  UpgradeOldStateFolder(location, result.messages);
  auto path = ResolveStateFile(location.stateFolder, host, databaseKey, result.messages);
  if (!path) return result;
  file.path = *path;

  bool exists = platform::FileExists(*path) ||
                MoveOldestStateFile(location, host, *path, result.messages);
  if (!exists) {
    if (!CreateEmpty(*path)) {
      Error(result.messages, WithPath("无法创建文件: %s", *path));
      return result;
    }
    file.open = file.writable = true;
    result.created = true;
    lastTime.Record(*path);
    return result;
  }

  if (platform::CanOpenForWriting(*path) && platform::CanOpenForReading(*path)) {
    file.open = file.writable = true;
  } else if (platform::CanOpenForReading(*path)) {
    file.open = true;
    result.messages.push_back(
        {StateMessage::kInformation,
         WithPath("Opening file %s in read-only mode.\nStatus information will not be persisted "
                  "during this session",
                  *path)});
  } else {
    Error(result.messages, WithPath("无法打开文件: %s", *path));
    return result;
  }

  if (lastTime.Matches(*path)) return result;
  std::string bytes;
  if (!ReadFileBytes(*path, bytes)) {
    Error(result.messages, WithPath("无法打开文件: %s", *path));
    file = StateFileHandle();
    return result;
  }
  if (bytes.empty()) {  // created by a session that never saved: a new file, not damage
    result.created = true;
    lastTime.Record(*path);
    return result;
  }
  auto contents = ParseStateFile(bytes);
  if (!contents) {
    Error(result.messages, "错误解析 " + *path);
    if (file.writable && KeepAside(*path) && CreateEmpty(*path)) {
      result.created = true;
    } else {
      file.writable = false;  // what cannot be kept aside is not overwritten either
    }
    lastTime.Record(*path);
    return result;
  }
  ApplyStateFile(tree, *contents, createAll);
  result.reloaded = true;
  result.rootLine = contents->rootLine;
  lastTime.Record(*path);
  return result;
}

bool SaveStateFile(const ProjectTree& tree, const std::string& rootLine, bool writable,
                   platform::NamedMutex& mutex, platform::FileStamp& lastTime,
                   StateFileHandle& file, std::vector<StateMessage>& messages) {
  bool ok = true;
  // An empty tree has nothing to say; writing it would wipe what the file knows.
  if (file.open && file.writable && writable && tree.Root()) {
    std::string error;
    if (platform::ReplaceFileAtomically(file.path, FormatStateFile(tree, rootLine), &error)) {
      lastTime.Record(file.path);
    } else {
      Error(messages, "Status information could not be saved: " + error);
      ok = false;
    }
  }
  file = StateFileHandle();
  mutex.Unlock();
  return ok;
}

}  // namespace tvn
