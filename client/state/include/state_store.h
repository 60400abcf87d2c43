#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_stamp.h"
#include "platform/named_mutex.h"
#include "project_tree.h"

namespace tvn {

// Where the state of each server and database lives between runs, and how the graphical
// client and the plug-in share it: every use is bracketed by the named mutex "TvnMutex",
// from OpenStateFile to SaveStateFile.

// AppDataFolder/Orrick/TVN/servers (the Orrick and TVN levels are created when missing).
std::string GetStateFolder();
// The older place: the folder of the program (or plug-in) file `moduleName` + "/servers".
std::string GetOldStateFolder(const std::string& moduleName);

// A message for the user, with the kind of box that shows it.
struct StateMessage {
  enum Kind { kError, kInformation } kind;
  std::string text;
};

// The path of the database's state file below `stateFolder`: the server's folder (named by
// ServerFolderKey of the host) and its index.tvn, which gains a pair for a new database.
// Nothing, with a message, when the host has no usable key or a folder or the index cannot
// be written.
std::optional<std::string> ResolveStateFile(const std::string& stateFolder, const std::string& host,
                                            const std::string& databaseKey,
                                            std::vector<StateMessage>& messages);

// Appends the pair for `databaseKey` to the index at `indexPath` (replacing it atomically)
// and returns the new file name: one more than the largest N in use.
std::optional<std::string> AppendIndexEntry(const std::string& indexPath,
                                            const std::string& databaseKey,
                                            std::string* error = nullptr);

// The state file while it is in use between OpenStateFile and SaveStateFile.
struct StateFileHandle {
  std::string path;
  bool open = false;
  bool writable = false;
};

struct StateOpenResult {
  bool locked = false;    // the mutex is held (SaveStateFile releases it)
  bool reloaded = false;  // the tree was read from the file
  bool created = false;   // the file was missing (or empty) and is new
  std::string rootLine;   // the project remembered as selected, when reloaded
  std::vector<StateMessage> messages;
};

// Where the store looks: the state folder and the program file for the older places.
struct StateLocation {
  std::string stateFolder = GetStateFolder();
  std::string moduleName;  // empty: no older places to upgrade from
};

// Waits for the mutex, opens the file of this host and database and, when it is not the
// file `lastTime` remembers, reads it into the tree. A file that cannot be read as a state
// file is kept aside as path + ".bad" and a new one is started. Call SaveStateFile afterwards
// in every case.
StateOpenResult OpenStateFile(ProjectTree& tree, const std::string& host,
                              const std::string& databaseKey, platform::NamedMutex& mutex,
                              platform::FileStamp& lastTime, bool createAll, StateFileHandle& file,
                              const StateLocation& location = StateLocation());

// Writes the tree (replacing the file atomically) when `writable` is set and the file is
// open for writing, closes the handle, records the file in `lastTime` and releases the mutex.
// False, with a message, when the write failed; the old file is then left as it was.
bool SaveStateFile(const ProjectTree& tree, const std::string& rootLine, bool writable,
                   platform::NamedMutex& mutex, platform::FileStamp& lastTime,
                   StateFileHandle& file, std::vector<StateMessage>& messages);

}  // namespace tvn
