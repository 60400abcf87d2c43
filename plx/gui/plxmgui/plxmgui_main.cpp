#include "plxmgui_main.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "plxmgui_assert.h"
#include "plxmgui_body.h"
#include "plxmgui_commands.h"
#include "plxmgui_document.h"
#include "plxmgui_engine_settings.h"
#include "plxmgui_global_props.h"
#include "plxmgui_options_dialog.h"
#include "plxmgui_rebar.h"
#include "plxmgui_status_bar.h"
#include "plxmgui_toolbar.h"
#include "plxmgui_toolbar_sets.h"

namespace plxmgui {

namespace {

std::vector<MainWindow*>& Registry() {
  static std::vector<MainWindow*> windows;
  return windows;
}

constexpr int kButtonsInterval = 250;  // ms between updates of the buttons' states

QString Id(int id) { return QString::number(id); }

}  // namespace

MainWindow::MainWindow(QWidget* parent, int idValue, MainWindowOptions options)
    : QWidget(parent), host_(parent), idValue_(idValue), props_(Props()) {
  setObjectName(Id(idValue));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  statusBar_ = new StatusBar(this, options.sizeGrip);
  rebar_ = new Rebar(this);
  BuildBands();
  layout->addWidget(rebar_);
  body_ = new Body(this, *this);
  layout->addWidget(body_, 1);
  layout->addWidget(statusBar_);
  ShowDocumentKind(0);
  auto* buttons = new QTimer(this);
  connect(buttons, &QTimer::timeout, this, &MainWindow::UpdateButtons);
  buttons->start(kButtonsInterval);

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
  UpdateButtons();
}

void MainWindow::BuildBands() {
  for (int band = 0; band < kBandCount; ++band) {
    auto* toolBar = new ToolBar(rebar_, kFirstBandId + band, BandButtons(band));
    toolBar->onCommand = [this](int code) { DoCommand(code); };
    rebar_->AddBand(toolBar, kFirstBandId + band);
    bands_[band] = toolBar;
  }
}

void MainWindow::ShowStatus(const QString& text) { statusBar_->SetCountsText(text); }

void MainWindow::ShowDocumentKind(int kind) {
  for (int band = 0; band < kBandCount; ++band)
    rebar_->ShowBand(kFirstBandId + band, BandShownFor(band, kind));
  statusBar_->SetStatusKind(kind);
  if (kind == 0) statusBar_->SetCountsText(QString());
  UpdateButtons();
}

void MainWindow::UpdateButtons() {
  for (ToolBar* band : bands_) {
    for (const int code : band->Commands()) {
      band->SetEnabled(code, CommandEnabled(code));
      band->SetChecked(code, CommandChecked(code));
    }
  }
}

bool MainWindow::CommandEnabled(int code) const {
  const Document* document = body_->CurrentDocument();
  switch (code) {
    case kCmdOptions:
    case kCmdTabWidth2:
    case kCmdTabWidth4:
    case kCmdTabWidth8:
    case kCmdHideIdentical:
    case kCmdHideSingletons:
    case kCmdHideFolders:
      return true;
    case kCmdReload:
      return document != nullptr;
    case kCmdOpenPair:
      return document && document->Kind() == kDocFolderDiff;
    default:
      break;
  }
  if (!document) return false;
  for (int command = PLXMGUI_CMD_CUT; command <= PLXMGUI_CMD_LAST; ++command)
    if (WindowCommandOf(command) == code) return document->QueryCommand(command) == 0;
  return false;
}

bool MainWindow::CommandChecked(int code) const {
  switch (code) {
    case kCmdTabWidth2: return props_.Get(WindowProps::TabWidth) == 2;
    case kCmdTabWidth4: return props_.Get(WindowProps::TabWidth) == 4;
    case kCmdTabWidth8: return props_.Get(WindowProps::TabWidth) == 8;
    case kCmdHideIdentical: return props_.Switch(WindowProps::HideIdentical);
    case kCmdHideSingletons: return props_.Switch(WindowProps::HideSingletons);
    case kCmdHideFolders: return props_.Switch(WindowProps::HideFolders);
    default: return false;
  }
}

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
