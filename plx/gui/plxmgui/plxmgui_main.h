#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <vector>

#include "plxmgui.h"
#include "plxmgui_document_host.h"
#include "plxmgui_props.h"
#include "plxmgui_request.h"
#include "plxmgui_toolbar_sets.h"

namespace plxmgui {

class Body;
class Rebar;
class StatusBar;
class ToolBar;

struct MainWindowOptions {
  bool sizeGrip = false;  // the status bar's
};

// The tool's embeddable main window: a rebar of six toolbars, the body with the current document
// and a status bar, inside a widget of the host. Every main window stands in one list, which is
// also how a handle from a host is told to be a live main window before it is used.
class MainWindow : public QWidget, public DocumentHost {
 public:
  MainWindow(QWidget* parent, int idValue, MainWindowOptions options = {});
  ~MainWindow() override;

  // The main window behind a handle, or null when the handle is not a live main window. The
  // handle is only compared, never followed, until it is known.
  static MainWindow* FromHandle(PLXMGUI_HWND handle);
  static const std::vector<MainWindow*>& All();

  int IdValue() const { return idValue_; }
  Body& body() const { return *body_; }
  WindowProps& props() { return props_; }

  // A window command code (plxmgui_commands.h): the main window's own part, then the document's.
  void DoCommand(int code);

  const WindowProps& WindowSettings() const override { return props_; }
  bool RunOptionsDialog() override;
  void ShowStatus(const QString& text) override;
  void ShowDocumentKind(int kind) override;
  ToolBar& Band(int band) const { return *bands_[band]; }
  Rebar& rebar() const { return *rebar_; }
  StatusBar& statusBar() const { return *statusBar_; }
  // Enables and checks the toolbar buttons as the document and the window's settings say.
  void UpdateButtons();
  void RunWindowCommand(int code) override { DoCommand(code); }
  void OpenFilePair(PlxmguiOpenFilePair pair) override {
    PostToParent(PlxmguiRequestEvent::kOpenFilePair, std::move(pair));
  }

  // Posts a request to the host's widget as an event of the id value's type; false when that
  // widget no longer exists.
  bool PostToParent(PlxmguiRequestEvent::Kind kind, PlxmguiOpenFilePair pair);

 private:
  void OnOptions();
  void BuildBands();
  bool CommandEnabled(int code) const;
  bool CommandChecked(int code) const;

  QPointer<QWidget> host_;
  int idValue_;
  WindowProps props_;
  Body* body_;
  Rebar* rebar_;
  StatusBar* statusBar_;
  std::array<ToolBar*, kBandCount> bands_{};
};

}  // namespace plxmgui
