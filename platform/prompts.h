#pragma once

#include <optional>
#include <string>

class QDialog;

namespace ui {

// Message box flags and answers, with the values of the message boxes the suite was designed
// for, so that stored and compared numbers keep their meaning.
enum MessageFlags : unsigned {
  MbOk = 0x0,
  MbOkCancel = 0x1,
  MbAbortRetryIgnore = 0x2,
  MbYesNoCancel = 0x3,
  MbYesNo = 0x4,
  MbRetryCancel = 0x5,
  MbButtonsMask = 0xF,
  MbIconError = 0x10,
  MbIconQuestion = 0x20,
  MbIconWarning = 0x30,
  MbIconInformation = 0x40,
  MbIconMask = 0xF0,
  MbDefButton2 = 0x100,
  MbDefButton3 = 0x200,
  MbDefButtonMask = 0xF00,
};

enum Answer : int { IdOk = 1, IdCancel = 2, IdAbort = 3, IdRetry = 4, IdIgnore = 5, IdYes = 6, IdNo = 7 };

// What a file chooser is asked for. `filter` uses Qt's form ("Text files (*.txt);;All (*)").
struct FileNameSpec {
  enum class Mode { Open, Save };
  Mode mode = Mode::Open;
  std::string caption;
  std::string initialPath;
  std::string filter;
  // One entry of `filter`, exactly as written there, that lists only the files the user may
  // run (a name pattern cannot say that on Linux, where programs carry no extension). Empty:
  // every entry filters by name alone.
  std::string executableFilter;
};

// The one way code asks the user something: every message box, file chooser and modal dialog
// goes through the installed Prompts, so tests can answer them without a window ever blocking.
// Texts are UTF-8 bytes.
class Prompts {
 public:
  virtual ~Prompts() = default;
  // An empty caption means the application's name. Returns one of Answer.
  virtual int Message(const std::string& text, unsigned flags = MbOk,
                      const std::string& caption = std::string()) = 0;
  // Runs the dialog modally; returns its result code (IdOk, IdCancel or its own).
  virtual int RunModal(QDialog& dialog) = 0;
  // The chosen file, or nothing when the user cancelled.
  virtual std::optional<std::string> FileName(const FileNameSpec& spec) = 0;
  virtual bool ShiftHeld() = 0;
  virtual void Beep() = 0;
};

// The installed prompts. The program installs its own at start (the Qt form, QtPrompts), tests
// theirs; asking with nothing installed stops the program with a message on stderr.
Prompts& CurrentPrompts();
// Installs `prompts` (null: none) and returns what was installed before. The caller keeps
// `prompts` alive while it is installed.
Prompts* InstallPrompts(Prompts* prompts);

}  // namespace ui
