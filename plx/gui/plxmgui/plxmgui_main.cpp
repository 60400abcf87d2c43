#include "plxmgui_main.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QHBoxLayout>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "plxmgui_assert.h"
#include "plxmgui_body.h"
#include "plxmgui_colors.h"
#include "plxmgui_commands.h"
#include "plxmgui_document.h"
#include "plxmgui_engine_settings.h"
#include "plxmgui_global_props.h"
#include "plxmgui_options_dialog.h"
#include "plxmgui_status_legend.h"
#include "plxmgui_tool_icons.h"
#include "plxmgui_toolbar_sets.h"

namespace plxmgui {

namespace {

std::vector<MainWindow*>& Registry() {
  static std::vector<MainWindow*> windows;
  return windows;
}

// Child ids of the main window's parts.
constexpr int kStatusBarId = 100;
constexpr int kRebarId = 105;
constexpr int kButtonsInterval = 250;  // ms between updates of the buttons' states

QString Id(int id) { return QString::number(id); }

}  // namespace

// A legend part of the status bar: its text centred on its colour slot.
class LegendWidget : public QWidget {
 public:
  explicit LegendWidget(QWidget* parent) : QWidget(parent) {}
  void Show(const LegendPart& part, int width) {
    part_ = part;
    setFixedWidth(width);
    update();
  }
  QString Text() const { return QString::fromUtf8(part_.text); }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!*part_.text) return;
    QPainter painter(this);
    painter.fillRect(rect(), Colors().Brush(part_.slot));
    painter.setPen(Colors().Foreground(part_.slot));
    painter.drawText(rect(), Qt::AlignCenter, Text());
  }

 private:
  LegendPart part_{"", 0};
};

MainWindow::MainWindow(QWidget* parent, int idValue, MainWindowOptions options)
    : QWidget(parent), host_(parent), idValue_(idValue), props_(Props()) {
  setObjectName(Id(idValue));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* rebar = new QWidget(this);
  rebar->setObjectName(Id(kRebarId));
  BuildBands(rebar);
  layout->addWidget(rebar);

  body_ = new Body(this, *this);
  layout->addWidget(body_, 1);

  statusBar_ = new QStatusBar(this);
  statusBar_->setObjectName(Id(kStatusBarId));
  layout->addWidget(statusBar_);
  BuildStatusBar(options);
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

void MainWindow::BuildBands(QWidget* rebar) {
  auto* bands = new QHBoxLayout(rebar);
  bands->setContentsMargins(0, 0, 0, 0);
  for (int band = 0; band < kBandCount; ++band) {
    auto* toolBar = new QToolBar(rebar);
    toolBar->setObjectName(Id(kFirstBandId + band));
    toolBar->setIconSize(QSize(16, 16));
    QActionGroup* group = nullptr;
    for (const ToolButton& button : BandButtons(band)) {
      if (button.style == ToolStyle::kSeparator) {
        toolBar->addSeparator();
        continue;
      }
      const int code = button.command;
      QAction* action = toolBar->addAction(ToolIcon(button.image), QString());
      action->setObjectName(Id(code));
      action->setToolTip(QString::fromUtf8(CommandTooltip(code)));
      action->setEnabled(button.enabled);
      if (button.style != ToolStyle::kButton) action->setCheckable(true);
      if (button.style == ToolStyle::kCheckGroup) {
        if (!group) group = new QActionGroup(toolBar);
        group->addAction(action);
      }
      connect(action, &QAction::triggered, this, [this, code] { DoCommand(code); });
      actions_.emplace(code, action);
    }
    bands->addWidget(toolBar);
    bands_[band] = toolBar;
  }
  bands->addStretch();
}

void MainWindow::BuildStatusBar(MainWindowOptions options) {
  statusBar_->setSizeGripEnabled(options.sizeGrip);
  for (LegendWidget*& part : legend_) {
    part = new LegendWidget(statusBar_);
    statusBar_->addWidget(part);
  }
  statusBar_->addWidget(new QWidget(statusBar_), 1);  // the borderless spacer
  counts_ = new QLabel(statusBar_);
  counts_->setObjectName(QStringLiteral("counts"));
  statusBar_->addPermanentWidget(counts_);
}

void MainWindow::ShowStatus(const QString& text) { counts_->setText(text); }

void MainWindow::ShowDocumentKind(int kind) {
  for (int band = 0; band < kBandCount; ++band) bands_[band]->setVisible(BandShownFor(band, kind));
  const std::array<LegendPart, 4> legend = LegendFor(kind);
  // Every legend part is as wide as the widest text.
  int width = 0;
  for (const LegendPart& part : legend)
    width = std::max(width, statusBar_->fontMetrics().horizontalAdvance(QString::fromUtf8(part.text)));
  width += 2 * statusBar_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
  for (int i = 0; i < 4; ++i) legend_[i]->Show(legend[i], *legend[i].text ? width : 0);
  if (kind == 0) counts_->clear();
  UpdateButtons();
}

void MainWindow::UpdateButtons() {
  for (const auto& [code, action] : actions_) {
    action->setEnabled(CommandEnabled(code));
    if (action->isCheckable()) action->setChecked(CommandChecked(code));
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
