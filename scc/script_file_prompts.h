#pragma once

#include <deque>
#include <mutex>
#include <string>

#include "platform/prompts.h"

namespace scc {

// The environment variable that names a prompt script: when it is set, the plug-in answers its
// message boxes and dialogs from that file instead of showing them, so that a host program or a
// test can drive it without a person. Each prompt shown takes the next line:
//
//   message ANSWER [TEXT]     a message box; ANSWER is ok, cancel, yes, no, abort, retry or
//                             ignore; with TEXT the box must show exactly that text
//                             (\n stands for a line break, \s for a blank in a dialog
//                             value, \\ for a backslash)
//   dialog NAME STEP...       a dialog whose object name (template id) is NAME; the steps run
//                             in order once it is shown:
//                               ID=VALUE  sets control ID: the text of an edit or combo box,
//                                         1/0 for a check box, or the item of a tree or list
//                                         whose path (or first column) is VALUE, clicked
//                               click=ID  clicks button ID
//                               page=ID   shows the page ID of a property sheet; later
//                                         steps look for their controls on that page
//                               ok, cancel  end the dialog with its OK or Cancel
//   file PATH | file cancel   a file chooser
//
// The file is read at the first prompt, so a test may write it once it knows the answers (a
// server's new port). Empty lines and lines starting with # are skipped. A prompt that does not match the next
// line, or comes when the script is used up, is answered with Cancel. Every prompt is reported
// on standard output as a line "prompt: ..." (dialog values are not: one may be a password).
inline constexpr char kPromptScriptVariable[] = "TVNSCC_PROMPT_SCRIPT";

class ScriptFilePrompts : public ui::Prompts {
 public:
  explicit ScriptFilePrompts(std::string scriptFile) : scriptFile_(std::move(scriptFile)) {}

  int Message(const std::string& text, unsigned flags, const std::string& caption) override;
  int RunModal(QDialog& dialog) override;
  std::optional<std::string> FileName(const ui::FileNameSpec& spec) override;
  bool ShiftHeld() override { return false; }
  void Beep() override {}

 private:
  // The next line when it starts with `kind`, without that word; nothing otherwise.
  std::optional<std::string> Next(const std::string& kind, const std::string& shown);

  std::mutex lock_;
  std::string scriptFile_;
  bool read_ = false;
  std::deque<std::string> lines_;
};

}  // namespace scc
