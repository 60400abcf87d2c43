#pragma once

#include <string>

#include "tvn_dialog.h"

namespace scc {

class CSccApp;

// The borderless box with one line of text that a long command shows while it waits for the
// server, when status texts go into pop-ups.
class CSccProgressDlg : public TvnDialog {
  Q_OBJECT

 public:
  static constexpr char kTemplateId[] = "133";
  enum ControlId : int { kIdText = 1005 };

  explicit CSccProgressDlg(const std::string& text, QWidget* parent = nullptr);
};

// The progress box of one command: shown on the plug-in's window thread for the command's
// life in "使用弹出对话框" mode, not at all otherwise.
class ScopedProgressBox {
 public:
  ScopedProgressBox(CSccApp& app, const std::string& text);
  ~ScopedProgressBox();
  ScopedProgressBox(const ScopedProgressBox&) = delete;
  ScopedProgressBox& operator=(const ScopedProgressBox&) = delete;

 private:
  CSccApp& app_;
  CSccProgressDlg* box_ = nullptr;
};

}  // namespace scc
