#include "scripted_prompts.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace tvntest {

ScriptedPrompts::ScriptedPrompts() : previous_(ui::InstallPrompts(this)) {}

ScriptedPrompts::~ScriptedPrompts() {
  ui::InstallPrompts(previous_);
  for (const Expected& missing : expected_)
    ADD_FAILURE() << "expected " << KindName(missing.kind) << " never came: " << missing.what;
}

const char* ScriptedPrompts::KindName(Kind kind) {
  switch (kind) {
    case Kind::Message: return "message box";
    case Kind::Dialog: return "dialog";
    case Kind::FileName: return "file chooser";
  }
  return "prompt";
}

ScriptedPrompts& ScriptedPrompts::ExpectMessage(const std::string& text, int answer) {
  expected_.push_back({Kind::Message, text, [answer](const std::string&, unsigned) { return answer; },
                       nullptr, nullptr});
  return *this;
}

ScriptedPrompts& ScriptedPrompts::ExpectMessage(MessageAction action) {
  expected_.push_back({Kind::Message, std::string(), std::move(action), nullptr, nullptr});
  return *this;
}

ScriptedPrompts& ScriptedPrompts::ExpectDialog(const std::string& objectName, DialogAction action) {
  expected_.push_back({Kind::Dialog, objectName, nullptr, std::move(action), nullptr});
  return *this;
}

ScriptedPrompts& ScriptedPrompts::ExpectFileName(FileNameAction action) {
  expected_.push_back({Kind::FileName, std::string(), nullptr, nullptr, std::move(action)});
  return *this;
}

std::optional<ScriptedPrompts::Expected> ScriptedPrompts::Take(Kind kind, const std::string& shown) {
  if (!expected_.empty() && expected_.front().kind == kind &&
      (expected_.front().what.empty() || expected_.front().what == shown)) {
    Expected next = std::move(expected_.front());
    expected_.pop_front();
    return next;
  }
  ADD_FAILURE() << "unexpected " << KindName(kind) << ": " << shown
                << (expected_.empty() ? std::string(" (nothing was expected)")
                                      : std::string(" (expected ") +
                                            KindName(expected_.front().kind) + ": " +
                                            expected_.front().what + ")");
  return std::nullopt;
}

int ScriptedPrompts::Message(const std::string& text, unsigned flags, const std::string&) {
  messages_.push_back(text);
  auto next = Take(Kind::Message, text);
  return next ? next->message(text, flags) : ui::IdCancel;
}

int ScriptedPrompts::RunModal(QDialog& dialog) {
  auto next = Take(Kind::Dialog, dialog.objectName().toStdString());
  return next ? next->dialog(dialog) : ui::IdCancel;
}

std::optional<std::string> ScriptedPrompts::FileName(const ui::FileNameSpec& spec) {
  auto next = Take(Kind::FileName, spec.caption);
  return next ? next->fileName(spec) : std::nullopt;
}

}  // namespace tvntest
