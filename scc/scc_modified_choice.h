#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace scc {

class CSccApp;

// What happens to a working copy that may have been changed when a newer file arrives.
enum class ModifiedHandling { kOverwrite, kAutoMerge, kKeepMergeLater };

// The plug-in's texts of the setting "Handle Modified Local Files" and of the request header
// "Modified File".
inline constexpr char kOverwriteText[] = "Overwrite";
inline constexpr char kAutoMergeText[] = "尝试自动合并";
inline constexpr char kKeepMergeLaterText[] = "不覆盖，稍后合并";

// Reads the setting or the header. The plug-in's texts and the graphical client's (which share
// the setting) are both understood, without regard to case; anything else tries a merge, which
// never loses the working copy.
ModifiedHandling ReadModifiedHandling(std::string_view text);
const char* ModifiedHandlingText(ModifiedHandling handling);
// The graphical client's text of the same choice, as the shared dialog and decision know it.
const char* ClientChoiceText(ModifiedHandling handling);

// The modified-file choice of one command: from the settings at its start, changed by the
// modified-file dialog.
struct ModifiedFileChoice {
  ModifiedHandling handling = ModifiedHandling::kAutoMerge;
  bool prompt = false;
  bool applyToAll = false;
};
ModifiedFileChoice ModifiedChoiceFromSettings(const CSccApp& app);

// The modified-file dialog with `text`; nothing when cancelled. A shown answer becomes the
// choice; with apply-to-all it holds for the rest of the command.
bool AskModifiedFile(CSccApp& app, const std::string& text, ModifiedFileChoice& choice);

}  // namespace scc
