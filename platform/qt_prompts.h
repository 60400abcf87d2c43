#pragma once

#include "platform/prompts.h"

namespace ui {

// The production prompts: Qt message boxes, file dialogs and the keyboard state.
class QtPrompts : public Prompts {
 public:
  int Message(const std::string& text, unsigned flags, const std::string& caption) override;
  int RunModal(QDialog& dialog) override;
  std::optional<std::string> FileName(const FileNameSpec& spec) override;
  bool ShiftHeld() override;
  void Beep() override;
};

}  // namespace ui
