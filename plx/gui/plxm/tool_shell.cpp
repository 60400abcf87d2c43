#include "tool_shell.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>

#include "command_line.h"
#include "command_line_split.h"
#include "shell_strings.h"
#include "tool_window.h"
#include "usage_dialog.h"

namespace plxm {

namespace {

template <std::size_t N>
void CopyField(const QString& text, char16_t (&field)[N]) {
  const auto count = std::min<qsizetype>(text.size(), N);
  std::copy(text.utf16(), text.utf16() + count, field);
}

QString FieldText(const char16_t* field) { return QString::fromUtf16(field); }

QSize VirtualScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->virtualGeometry().size() : QSize();
}

// Where nothing is remembered: two thirds of the screen, as a desktop gives a new main window.
QSize DefaultSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableSize() * 2 / 3 : QSize(800, 600);
}

}  // namespace

PanelDescriptor Describe(const PanelText& panel) {
  PanelDescriptor descriptor{};
  descriptor.readOnly = panel.readOnly ? 1 : 0;
  CopyField(panel.title, descriptor.title);
  CopyField(panel.path, descriptor.path);
  return descriptor;
}

ToolShell::ToolShell(const PLXMGUI_InterfaceTable& table, std::string settingsFile)
    : table_(table), settingsFile_(std::move(settingsFile)) {}

ToolShell::~ToolShell() {
  closingAll_ = true;
  while (!windows_.empty()) delete windows_.back();
}

ToolWindow* ToolShell::NewWindow() {
  auto* window = new ToolWindow(*this);
  if (!window->MainWindowHandle()) {
    delete window;
    return nullptr;
  }
  windows_.push_back(window);
  if (!placedFirst_) {
    placedFirst_ = true;
    const QSize screen = VirtualScreen();
    const platform::SettingsStore store(settingsFile_);
    placement_ = LoadWindowState(store, screen.width(), screen.height());
    if (placement_) window->move(placement_->left, placement_->top);
  }
  if (placement_)
    window->resize(placement_->width, placement_->height);
  else
    window->resize(DefaultSize());
  if (maximized_)
    window->showMaximized();
  else
    window->show();
  return window;
}

void ToolShell::OpenCommandLine(ToolWindow& window, const QString& commandLine) {
  const QStringList arguments = SplitCommandLine(commandLine);
  if (arguments.size() <= 1) return;
  const ParsedCommandLine cl = ParseCommandLine(arguments.mid(1));
  if (!cl.messages.isEmpty())
    ShowUsageDialog(&window, cl.messages, arguments);
  else if (cl.help)
    ShowUsageDialog(&window, QString(), arguments);
  if (cl.IsFatal()) return;
  if (cl.caption) window.setWindowTitle(QString::fromUtf8(kStrAppTitleWithCaption).arg(*cl.caption));

  PanelDescriptor panels[kMaxPanels];
  for (int i = 0; i < cl.paths.size(); ++i)
    panels[i] = Describe({.path = cl.paths[i],
                          .readOnly = cl.readOnly[i],
                          .title = cl.titles[i].value_or(QString())});
  const PLXMGUI_HWND handle = window.MainWindowHandle();
  int result = PLXMGUI_NOT_APPLICABLE;
  if (cl.paths.size() == kMaxPanels) {
    result = table_.OpenMerge(handle, &panels[0], &panels[1], &panels[2]);
    if (result == PLXMGUI_OK && cl.resultPath)
      table_.SetMergeResultPath(handle, reinterpret_cast<const char16_t*>(cl.resultPath->utf16()));
    if (result == PLXMGUI_OK && cl.merge) table_.AutoMerge(handle);
  } else if (cl.paths.size() == 2 && cl.isFolder[0]) {
    result = table_.OpenFolderDiff(handle, &panels[0], &panels[1]);
  } else if (cl.paths.size() == 2) {
    result = table_.OpenDiff(handle, &panels[0], &panels[1]);
  }
  window.SetHaveFiles(result == PLXMGUI_OK);
}

void ToolShell::OpenFilePair(const PlxmguiOpenFilePair& pair) {
  if (!pair.forceNewWindow) {
    for (ToolWindow* window : windows_) {
      PanelDescriptor left{}, right{};
      // Paths on this platform compare exactly: the file system tells case apart.
      if (table_.GetDiffPanels(window->MainWindowHandle(), &left, &right) == PLXMGUI_OK &&
          FieldText(left.path) == pair.leftPath && FieldText(right.path) == pair.rightPath) {
        window->raise();
        window->activateWindow();
        return;
      }
    }
  }
  ToolWindow* window = NewWindow();
  if (!window) return;
  PanelDescriptor left = Describe({.path = pair.leftPath, .readOnly = false, .title = {}});
  PanelDescriptor right = Describe({.path = pair.rightPath, .readOnly = false, .title = {}});
  window->SetHaveFiles(table_.OpenDiff(window->MainWindowHandle(), &left, &right) == PLXMGUI_OK);
}

void ToolShell::Forget(ToolWindow* window) {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
  if (!windows_.empty() || closingAll_) return;
  if (placement_) {
    platform::SettingsStore store(settingsFile_);
    SaveWindowState(store, *placement_);
  }
  QCoreApplication::exit(0);
}

}  // namespace plxm
