#include "modified_file.h"

#include "local_time.h"
#include "platform/file_attributes.h"

namespace tvn {

FetchDecision ConfirmModifiedFile(const FileEntry* entry, std::string_view userName,
                                  std::string_view projectPath, const std::string& localPath,
                                  bool prompt, bool ignoreEdited, std::string& choice,
                                  bool& applyToAll, const ModifiedFilePrompt& ask) {
  if (!entry || !platform::FileExists(localPath)) return FetchDecision::kFetch;
  bool untouched = SameStoredTime(entry->localTime, GetFileModTime(localPath));
  if (entry->localVersion >= 0 && untouched)
    return entry->localVersion == entry->serverVersion ? FetchDecision::kCurrent
                                                       : FetchDecision::kFetch;
  // A file this user is editing here, which the user asked to leave alone.
  if (entry->localVersion >= 0 && ignoreEdited &&
      GetCheckoutState(entry, userName, projectPath) == 2)
    return FetchDecision::kSkip;
  if (prompt && !applyToAll && ask) {
    auto answer = ask(entry->name + " 可能被修改。");
    if (!answer) return FetchDecision::kCancel;
    choice = answer->choice;
    applyToAll = answer->applyToAll;
  }
  return choice == modified_choice::kKeepMergeLater ? FetchDecision::kSkip : FetchDecision::kFetch;
}

}  // namespace tvn
