#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "file_entry.h"

namespace tvn {

// The texts of the setting "Handle Modified Local Files" as the graphical client writes them.
namespace modified_choice {
inline constexpr const char kOverwrite[] = "覆盖";
inline constexpr const char kKeepMergeLater[] = "不覆盖, 稍后合并";
inline constexpr const char kAutoMerge[] = "尝试自动合并";
}  // namespace modified_choice

// The modified-file dialog's answer: a handling choice and whether it holds for every file.
struct ModifiedFileAnswer {
  std::string choice;
  bool applyToAll = false;
};
// Shows the dialog with its text; nothing when the user cancelled.
using ModifiedFilePrompt = std::function<std::optional<ModifiedFileAnswer>(const std::string&)>;

enum class FetchDecision {
  kFetch,    // fetch; the caller overwrites or merges according to `choice`
  kSkip,     // leave the working copy alone
  kCancel,   // the user cancelled: stop the whole operation
  kCurrent,  // the working copy is the server's version already
};

// Decides whether a fetch may replace the working copy at `localPath`. With `prompt` set and
// no answer for all files given yet, `ask` is shown for a modified copy; its answer replaces
// `choice` and `applyToAll`.
FetchDecision ConfirmModifiedFile(const FileEntry* entry, std::string_view userName,
                                  std::string_view projectPath, const std::string& localPath,
                                  bool prompt, bool ignoreEdited, std::string& choice,
                                  bool& applyToAll, const ModifiedFilePrompt& ask);

}  // namespace tvn
