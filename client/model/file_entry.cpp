#include "file_entry.h"

#include "local_time.h"
#include "no_case.h"
#include "platform/file_attributes.h"
#include "platform/safe_join.h"

namespace tvn {

int GetCheckoutState(const FileEntry* entry, std::string_view userName,
                     std::string_view projectPath) {
  if (!entry || entry->checkedOutBy.empty() || !EqualsNoCase(entry->checkedOutBy, userName))
    return 0;
  return EqualsNoCase(entry->checkedOutProject, projectPath) ? 2 : 1;
}

std::string GetStatusText(const FileEntry& entry, const std::string& workingFolder,
                          std::string_view userName, std::string_view projectPath) {
  auto workingCopy = platform::SafeJoin(workingFolder, entry.name);
  if (!workingCopy || !platform::CanOpenForReading(*workingCopy)) return status::kMissing;
  if (entry.serverVersion < 0 || entry.localVersion < 0 || !entry.localTime)
    return status::kUnknown;
  bool untouched = SameStoredTime(entry.localTime, GetFileModTime(*workingCopy));
  if (entry.localVersion < entry.serverVersion) return untouched ? status::kOld : status::kNeedsMerge;
  if (entry.localVersion > entry.serverVersion) return untouched ? status::kNewer : status::kNeedsMerge;
  if (untouched) return status::kCurrent;
  return GetCheckoutState(&entry, userName, projectPath) == 2 ? status::kEdited : status::kRenegade;
}

}  // namespace tvn
