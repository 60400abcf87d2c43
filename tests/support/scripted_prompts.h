#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/prompts.h"

namespace tvntest {

// Prompts for tests: a queue of the prompts a test expects, in order, with their answers.
// Constructing one installs it; destroying it restores the previous prompts and fails the test
// when expected prompts never came. A prompt that is not the next one expected fails the test
// and is answered with Cancel, so no test ever waits on a window.
class ScriptedPrompts : public ui::Prompts {
 public:
  using MessageAction = std::function<int(const std::string& text, unsigned flags)>;
  using DialogAction = std::function<int(QDialog& dialog)>;
  using FileNameAction = std::function<std::optional<std::string>(const ui::FileNameSpec&)>;

  ScriptedPrompts();
  ~ScriptedPrompts() override;
  ScriptedPrompts(const ScriptedPrompts&) = delete;
  ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

  // A message box with exactly this text, answered with `answer`.
  ScriptedPrompts& ExpectMessage(const std::string& text, int answer = ui::IdOk);
  // A message box of any text; the action checks it and answers.
  ScriptedPrompts& ExpectMessage(MessageAction action);
  // A modal dialog whose objectName (its template id) is `objectName`; the action fills it,
  // presses a button and returns the result.
  ScriptedPrompts& ExpectDialog(const std::string& objectName, DialogAction action);
  ScriptedPrompts& ExpectFileName(FileNameAction action);

  void SetShiftHeld(bool held) { shiftHeld_ = held; }
  int Beeps() const { return beeps_; }
  // Every message text shown so far, expected or not.
  const std::vector<std::string>& Messages() const { return messages_; }
  // True when every expected prompt has come.
  bool Done() const { return expected_.empty(); }

  int Message(const std::string& text, unsigned flags, const std::string& caption) override;
  int RunModal(QDialog& dialog) override;
  std::optional<std::string> FileName(const ui::FileNameSpec& spec) override;
  bool ShiftHeld() override { return shiftHeld_; }
  void Beep() override { ++beeps_; }

 private:
  enum class Kind { Message, Dialog, FileName };
  struct Expected {
    Kind kind;
    std::string what;  // message text (empty: any) or dialog object name
    MessageAction message;
    DialogAction dialog;
    FileNameAction fileName;
  };

  static const char* KindName(Kind kind);
  // The next expectation when it is of `kind` (and, for messages with a text, of that text);
  // otherwise fails the test describing `shown`.
  std::optional<Expected> Take(Kind kind, const std::string& shown);

  ui::Prompts* previous_;
  std::deque<Expected> expected_;
  std::vector<std::string> messages_;
  bool shiftHeld_ = false;
  int beeps_ = 0;
};

}  // namespace tvntest
