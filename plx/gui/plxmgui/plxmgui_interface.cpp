// The embedding interface: the two exports and the table's functions. Every function checks its
// handle and pointers before anything else; its result codes are its only reports.
#include <QApplication>

#include <initializer_list>
#include <new>

#include "plxcore.h"
#include "plxmgui_interface.h"
#include "plxmgui_ask.h"
#include "plxmgui_assert.h"
#include "plxmgui_body.h"
#include "plxmgui_colors.h"
#include "plxmgui_commands.h"
#include "plxmgui_doc_files.h"
#include "plxmgui_engine_settings.h"
#include "plxmgui_global_props.h"
#include "plxmgui_main.h"
#include "plxmgui_panel_descriptor.h"
#include "plxmgui_strings.h"

namespace plxmgui {

namespace {

int gInterfaceReferences = 0;

// A host's widget, when the handle names a live one; never followed before it is found.
QWidget* LiveWidget(PLXMGUI_HWND handle) {
  for (QWidget* widget : QApplication::allWidgets())
    if (static_cast<PLXMGUI_HWND>(widget) == handle) return widget;
  return nullptr;
}

bool AnyNull(std::initializer_list<const PanelDescriptor*> panels) {
  for (const PanelDescriptor* panel : panels)
    if (!panel) return true;
  return false;
}

// PLXMGUI_BAD_PATH, after a message, when a path or title does not fit its field.
int CheckFields(std::initializer_list<const PanelDescriptor*> panels) {
  for (const PanelDescriptor* panel : panels) {
    if (!PathFits(*panel)) {
      ShowPathTooLong();
      return PLXMGUI_BAD_PATH;
    }
    if (!TitleFits(*panel)) {
      ShowTitleTooLong();
      return PLXMGUI_BAD_PATH;
    }
  }
  return PLXMGUI_OK;
}

int CheckPaths(std::initializer_list<const PanelDescriptor*> panels) {
  if (const int result = CheckFields(panels)) return result;
  for (const PanelDescriptor* panel : panels)
    if (PathOf(*panel).isEmpty()) return PLXMGUI_BAD_PATH;
  return PLXMGUI_OK;
}

using Asker = int (*)(PanelDescriptor&, const QString&);

// Asks for every panel whose path is empty, in order; the first answer that is not a path ends it.
int AskForEmptyPaths(std::initializer_list<std::pair<PanelDescriptor*, const char*>> panels,
                     Asker ask) {
  for (const auto& [panel, title] : panels) {
    if (const int result = CheckFields({panel})) return result;
    if (!PathOf(*panel).isEmpty()) continue;
    if (const int result = ask(*panel, QString::fromUtf8(title))) return result;
  }
  return PLXMGUI_OK;
}

Document* DocumentOf(MainWindow* window) { return window->body().CurrentDocument(); }

bool IsKind(MainWindow* window, DocumentKind kind) {
  const Document* document = DocumentOf(window);
  return document && document->Kind() == kind;
}

void CopyPanels(const Document& document, std::initializer_list<PanelDescriptor*> out) {
  int panel = 0;
  for (PanelDescriptor* descriptor : out) *descriptor = document.Panel(panel++);
}

bool IsInterfaceCommand(int command) {
  return command >= PLXMGUI_CMD_CUT && command <= PLXMGUI_CMD_LAST;
}

int CreateMainWindow(PLXMGUI_HWND parent, int id, void* createParam, PLXMGUI_HWND* out) {
  if (!parent || !out) return PLXMGUI_BAD_ARGUMENT;
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return PLXMGUI_CREATE_FAILED;
  QWidget* host = LiveWidget(parent);
  if (!host) return PLXMGUI_BAD_ARGUMENT;
  try {
    // A creation parameter pointing at a non-zero byte asks for the status bar's size grip.
    const MainWindowOptions options{createParam && *static_cast<const char*>(createParam) != 0};
    auto* window = new MainWindow(host, id, options);
    window->show();
    *out = window;
  } catch (const std::bad_alloc&) {
    return PLXMGUI_CREATE_FAILED;
  }
  return PLXMGUI_OK;
}

int DestroyMainWindow(PLXMGUI_HWND handle) {
  MainWindow* window = MainWindow::FromHandle(handle);
  if (!window) return PLXMGUI_BAD_ARGUMENT;
  delete window;
  return PLXMGUI_OK;
}

int OpenDiff(PLXMGUI_HWND handle, PanelDescriptor* left, PanelDescriptor* right) {
  MainWindow* window = MainWindow::FromHandle(handle);
  if (!window || AnyNull({left, right})) return PLXMGUI_BAD_ARGUMENT;
  if (const int result = CheckPaths({left, right})) return result;
  return window->body().OpenDiff(left, right);
}

int OpenDiffAsk(PLXMGUI_HWND handle, PanelDescriptor* left, PanelDescriptor* right) {
  if (!MainWindow::FromHandle(handle) || AnyNull({left, right})) return PLXMGUI_BAD_ARGUMENT;
  if (const int result = AskForEmptyPaths({{left, kStrLeftPanel}, {right, kStrRightPanel}}, AskForFile))
    return result;
  return OpenDiff(handle, left, right);
}

int OpenMerge(PLXMGUI_HWND handle, PanelDescriptor* left, PanelDescriptor* centre,
              PanelDescriptor* right) {
  MainWindow* window = MainWindow::FromHandle(handle);
  if (!window || AnyNull({left, centre, right})) return PLXMGUI_BAD_ARGUMENT;
  if (const int result = CheckPaths({left, centre, right})) return result;
  return window->body().OpenMerge(left, centre, right);
}

int OpenMergeAsk(PLXMGUI_HWND handle, PanelDescriptor* left, PanelDescriptor* centre,
                 PanelDescriptor* right) {
  if (!MainWindow::FromHandle(handle) || AnyNull({left, centre, right}))
    return PLXMGUI_BAD_ARGUMENT;
  if (const int result = AskForEmptyPaths(
          {{left, kStrLeftPanel}, {centre, kStrCenterPanel}, {right, kStrRightPanel}}, AskForFile))
    return result;
  return OpenMerge(handle, left, centre, right);
}

int QuerySave(PLXMGUI_HWND handle) {
  MainWindow* window = MainWindow::FromHandle(handle);
  if (!window) return PLXMGUI_BAD_ARGUMENT;
  Document* document = DocumentOf(window);
  return document && document->IsFileDocument() ? document->QuerySaveAll() : PLXMGUI_OK;
}

int SetMergeResultPath(PLXMGUI_HWND handle, const char16_t* path) {
  MainWindow* window = MainWindow::FromHandle(handle);
  if (!window || !path) return PLXMGUI_BAD_ARGUMENT;
  if (!IsKind(window, kDocFileMerge)) return PLXMGUI_NOT_APPLICABLE;
  const QString text = QString::fromUtf16(path);
  // Dropping a result path that is too long would make Save write into the centre input.
  if (text.size() >= PLXMGUI_PATH_SIZE) {
    ShowPathTooLong();
    return PLXMGUI_BAD_PATH;
  }
  static_cast<FileDocument*>(DocumentOf(window))->SetMergeResultPath(text);
  return PLXMGUI_OK;
}

int AutoMerge(PLXMGUI_HWND handle) {
  MainWindow* window = MainWindow::FromHandle(handle);
  if (!window) return PLXMGUI_BAD_ARGUMENT;
  if (!IsKind(window, kDocFileMerge)) return PLXMGUI_NOT_APPLICABLE;
  window->DoCommand(kCmdMergeAll);
  return PLXMGUI_OK;
}

int OpenFolderDiff(PLXMGUI_HWND handle, PanelDescriptor* left, PanelDescriptor* right) {
  MainWindow* window = MainWindow::FromHandle(handle);
  if (!window || AnyNull({left, right})) return PLXMGUI_BAD_ARGUMENT;
  if (const int result = CheckPaths({left, right})) return result;
  return window->body().OpenFolders(left, right);
}

int OpenFolderDiffAsk(PLXMGUI_HWND handle, PanelDescriptor* left, PanelDescriptor* right) {
  if (!MainWindow::FromHandle(handle) || AnyNull({left, right})) return PLXMGUI_BAD_ARGUMENT;
  if (const int result =
          AskForEmptyPaths({{left, kStrLeftPanel}, {right, kStrRightPanel}}, AskForFolder))
    return result;
  return OpenFolderDiff(handle, left, right);
}

int GetDiffPanels(PLXMGUI_HWND handle, PanelDescriptor* left, PanelDescriptor* right) {
  MainWindow* window = MainWindow::FromHandle(handle);
  if (!window || AnyNull({left, right})) return PLXMGUI_BAD_ARGUMENT;
  if (!IsKind(window, kDocFileDiff) && !IsKind(window, kDocFolderDiff))
    return PLXMGUI_NOT_APPLICABLE;
  CopyPanels(*DocumentOf(window), {left, right});
  return PLXMGUI_OK;
}

int GetMergePanels(PLXMGUI_HWND handle, PanelDescriptor* left, PanelDescriptor* centre,
                   PanelDescriptor* right) {
  MainWindow* window = MainWindow::FromHandle(handle);
  if (!window || AnyNull({left, centre, right})) return PLXMGUI_BAD_ARGUMENT;
  if (!IsKind(window, kDocFileMerge)) return PLXMGUI_NOT_APPLICABLE;
  CopyPanels(*DocumentOf(window), {left, centre, right});
  return PLXMGUI_OK;
}

int QueryCommand(PLXMGUI_HWND handle, int command) {
  MainWindow* window = MainWindow::FromHandle(handle);
  if (!window || !IsInterfaceCommand(command)) return PLXMGUI_BAD_ARGUMENT;
  if (command == PLXMGUI_CMD_OPTIONS) return PLXMGUI_OK;
  const Document* document = DocumentOf(window);
  return document ? document->QueryCommand(command) : 1;
}

int RunCommand(PLXMGUI_HWND handle, int command) {
  MainWindow* window = MainWindow::FromHandle(handle);
  if (!window || !IsInterfaceCommand(command)) return PLXMGUI_BAD_ARGUMENT;
  switch (command) {
    case PLXMGUI_CMD_CUT:
    case PLXMGUI_CMD_PASTE:
      PLXMGUI_ASSERT(!"cut and paste are not supported");
      return PLXMGUI_NOT_APPLICABLE;
    case PLXMGUI_CMD_RELOAD:
      window->DoCommand(kCmdReload);
      return PLXMGUI_OK;
    case PLXMGUI_CMD_OPTIONS:
      window->DoCommand(kCmdOptions);
      return PLXMGUI_OK;
    default:
      window->DoCommand(*WindowCommandOf(command));
      return PLXMGUI_OK;
  }
}

const PLXMGUI_InterfaceTable kTable = {
    CreateMainWindow, DestroyMainWindow, OpenDiff,          OpenDiffAsk,    OpenMerge,
    OpenMergeAsk,     QuerySave,         SetMergeResultPath, AutoMerge,      OpenFolderDiff,
    OpenFolderDiffAsk, GetDiffPanels,    GetMergePanels,    QueryCommand,   RunCommand,
};

}  // namespace

const PLXMGUI_InterfaceTable* AddInterfaceReference() {
  if (gInterfaceReferences++ == 0) {
    GlobalProps& props = AddGlobalPropsReference();
    Colors().Rebuild(props);
    plxcore_initialize();
    ApplyCharsetList(props);
  }
  return &kTable;
}

void ReleaseInterfaceReference(const PLXMGUI_InterfaceTable* table) {
  if (!PLXMGUI_ASSERT(table == &kTable) || !PLXMGUI_ASSERT(gInterfaceReferences > 0)) return;
  if (--gInterfaceReferences > 0) return;
  plxcore_terminate();
  ReleaseGlobalPropsReference();
}

}  // namespace plxmgui
