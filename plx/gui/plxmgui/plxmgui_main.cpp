#include "plxmgui_main.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "plxmgui_assert.h"
#include "plxmgui_body.h"
#include "plxmgui_commands.h"
#include "plxmgui_document.h"
#include "plxmgui_engine_settings.h"
#include "plxmgui_global_props.h"
#include "plxmgui_options_dialog.h"

namespace plxmgui {

namespace {

std::vector<MainWindow*>& Registry() {
  static std::vector<MainWindow*> windows;
  return windows;
}

// Child ids of the main window's parts.
constexpr int kStatusBarId = 100;
constexpr int kRebarId = 105;
constexpr int kFirstToolBarId = 106;
constexpr int kToolBarCount = 6;

QString Id(int id) { return QString::number(id); }

}  // namespace

MainWindow::MainWindow(QWidget* parent, int idValue)
    : QWidget(parent), host_(parent), idValue_(idValue), props_(Props()) {
  setObjectName(Id(idValue));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* rebar = new QWidget(this);
  rebar->setObjectName(Id(kRebarId));
  auto* bands = new QHBoxLayout(rebar);
  bands->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < kToolBarCount; ++i) {
    auto* toolBar = new QToolBar(rebar);
    toolBar->setObjectName(Id(kFirstToolBarId + i));
    bands->addWidget(toolBar);
  }
  bands->addStretch();
  layout->addWidget(rebar);

  body_ = new Body(this, *this);
  layout->addWidget(body_, 1);

  statusBar_ = new QStatusBar(this);
  statusBar_->setObjectName(Id(kStatusBarId));
  layout->addWidget(statusBar_);

  if (parent) setGeometry(parent->rect());
  Registry().push_back(this);
}

MainWindow::~MainWindow() {
  auto& windows = Registry();
  windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

MainWindow* MainWindow::FromHandle(PLXMGUI_HWND handle) {
  if (!handle) return nullptr;
  for (MainWindow* window : Registry())
    if (static_cast<PLXMGUI_HWND>(window) == handle) return window;
  return nullptr;
}

const std::vector<MainWindow*>& MainWindow::All() { return Registry(); }

void MainWindow::DoCommand(int code) {
  switch (code) {
    case kCmdCopy:
    case kCmdUndo:
    case kCmdRedo:
    case kCmdOpenPair:
    case kCmdSave:
    case kCmdSaveAs:
    case kCmdSaveAll:
    case kCmdNextChange:
    case kCmdPrevChange:
    case kCmdNextConflict:
    case kCmdPrevConflict:
    case kCmdMergeAll:
    case kCmdSelectAll:
      break;  // the document's alone
    case kCmdReload:
      body_->Reload();
      break;
    case kCmdOptions:
      OnOptions();
      break;
    case kCmdOptionsChanged:
      props_.FollowGlobals(Props());
      break;
    case kCmdTabWidth2:
      props_.Set(WindowProps::TabWidth, 2);
      break;
    case kCmdTabWidth4:
      props_.Set(WindowProps::TabWidth, 4);
      break;
    case kCmdTabWidth8:
      props_.Set(WindowProps::TabWidth, 8);
      break;
    case kCmdHideIdentical:
      props_.Toggle(WindowProps::HideIdentical);
      break;
    case kCmdHideSingletons:
      props_.Toggle(WindowProps::HideSingletons);
      break;
    case kCmdHideFolders:
      props_.Toggle(WindowProps::HideFolders);
      break;
    default:
      PLXMGUI_ASSERT(!"unknown window command");
      return;
  }
  if (Document* document = body_->CurrentDocument()) document->DoCommand(code);
}

void MainWindow::ShowStatus(const QString& text) { statusBar_->showMessage(text); }

bool MainWindow::RunOptionsDialog() {
  if (!ShowOptionsDialog(this)) return false;
  // The engine decodes with the new list from the next load on, the encoding loop's among them.
  const GlobalProps& props = Props();
  if (props.WasChanged(FileCharacterEncodingsAnsi) ||
      props.WasChanged(FileCharacterEncodingsUnicode) ||
      props.WasChanged(FileCharacterEncodingsUseAnsi))
    ApplyCharsetList(props);
  return true;
}

void MainWindow::OnOptions() {
  // Every window takes the change.
  if (RunOptionsDialog())
    for (MainWindow* window : All()) window->DoCommand(kCmdOptionsChanged);
}

bool MainWindow::PostToParent(PlxmguiRequestEvent::Kind kind, PlxmguiOpenFilePair pair) {
  if (!host_) return false;
  QApplication::postEvent(host_, new PlxmguiRequestEvent(idValue_, kind, std::move(pair)));
  return true;
}

}  // namespace plxmgui
