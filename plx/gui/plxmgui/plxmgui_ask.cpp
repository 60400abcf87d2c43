#include "plxmgui_ask.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QToolButton>

#include "platform/prompts.h"
#include "plxmgui_panel_descriptor.h"
#include "plxmgui_strings.h"

namespace plxmgui {

namespace {

QString& LastFolder() {
  static QString folder;
  return folder;
}

// The chosen path, written into the descriptor.
int TakeChosen(QFileDialog& dialog, PanelDescriptor& descriptor) {
  if (ui::CurrentPrompts().RunModal(dialog) != ui::IdOk) return PLXMGUI_CANCELLED;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return PLXMGUI_CANCELLED;
  if (!SetPath(descriptor, chosen.first())) {
    ShowPathTooLong();
    return PLXMGUI_BAD_PATH;
  }
  return PLXMGUI_OK;
}

}  // namespace

int AskForFile(PanelDescriptor& descriptor, const QString& panelTitle) {
  QFileDialog dialog;
  dialog.setObjectName(kOpenFileDialogName);
  // The read-only check box lives in the dialog's own layout, which only Qt's dialog has.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setWindowTitle(QString::asprintf(kStrChooseCaption, qUtf8Printable(panelTitle)));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  auto* readOnly = new QCheckBox(QStringLiteral("以只读方式打开(&R)"), &dialog);
  readOnly->setObjectName(kReadOnlyCheckName);
  readOnly->setChecked(descriptor.readOnly != 0);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
    grid->addWidget(readOnly, grid->rowCount(), 0, 1, grid->columnCount());
  const int result = TakeChosen(dialog, descriptor);
  if (result == PLXMGUI_OK) descriptor.readOnly = readOnly->isChecked() ? 1 : 0;
  return result;
}

int AskForFolder(PanelDescriptor& descriptor, const QString& panelTitle) {
  QFileDialog dialog;
  dialog.setObjectName(kBrowseFolderDialogName);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setWindowTitle(panelTitle);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setDirectory(LastFolder().isEmpty() ? QDir::currentPath() : LastFolder());
  // Choosing two folders to compare is no occasion to make one.
  if (auto* newFolder = dialog.findChild<QToolButton*>(QStringLiteral("newFolderButton")))
    newFolder->hide();
  const int result = TakeChosen(dialog, descriptor);
  if (result == PLXMGUI_OK) LastFolder() = PathOf(descriptor);
  return result;
}

}  // namespace plxmgui
