#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "time_value.h"

namespace tvn {

// What the client knows of one file of a project: the server's side from file lists and file
// replies, the local side from fetches and the state file.
struct FileEntry {
  std::string name;
  int32_t serverVersion = -1;
  TimeValue serverDate;
  int32_t localVersion = -1;
  TimeValue localTime;  // working copy's last-write time when it was fetched
  std::string checkedOutBy;
  std::string checkedOutProject;  // server path the file was checked out through
  int32_t pinStatus = -1;
  bool seen = false;
  bool shared = false;
};

// The status words of the file list.
namespace status {
inline constexpr const char kMissing[] = "遗失";
inline constexpr const char kUnknown[] = "未知";
inline constexpr const char kOld[] = "Old";
inline constexpr const char kNeedsMerge[] = "须合并";
inline constexpr const char kNewer[] = "新";
inline constexpr const char kCurrent[] = "";
inline constexpr const char kEdited[] = "编辑";
inline constexpr const char kRenegade[] = "Renegade";
}  // namespace status

// 0 when `entry` is null or not checked out by `userName`; 1 checked out by this user through
// another project; 2 through `projectPath`. Both compare without regard to case.
int GetCheckoutState(const FileEntry* entry, std::string_view userName,
                     std::string_view projectPath);

// The status word of `entry` for the working copy `workingFolder`/name (see status above).
std::string GetStatusText(const FileEntry& entry, const std::string& workingFolder,
                          std::string_view userName, std::string_view projectPath);

}  // namespace tvn
