#pragma once

#include <QString>

#include "plxmgui_request.h"

namespace plxmgui {

class WindowProps;

// What a document needs of the main window it is shown in.
class DocumentHost {
 public:
  virtual ~DocumentHost() = default;
  // The window's own copy of the settings.
  virtual const WindowProps& WindowSettings() const = 0;
  // Runs the options dialog; true when it ended with OK and changed a setting (the change flags
  // of the global settings then tell which).
  virtual bool RunOptionsDialog() = 0;
  // Runs a window command code as the window's toolbars and menus do.
  virtual void RunWindowCommand(int code) = 0;
  // The status bar's text: the change counts.
  virtual void ShowStatus(const QString& text) = 0;
  // The kind of the document now shown (0: none), for the bars that follow it.
  virtual void ShowDocumentKind(int kind) = 0;
  // Asks the host to show a pair of files the folder view chose.
  virtual void OpenFilePair(PlxmguiOpenFilePair pair) = 0;
};

}  // namespace plxmgui

namespace plxmgui {

// The options dialog's page of the character encodings, shown first after an encoding error.
inline constexpr int kOptionsEncodingPage = 206;

}  // namespace plxmgui
