#include "platform/qt_prompts.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace ui {

namespace {

using Buttons = std::vector<std::pair<QMessageBox::StandardButton, Answer>>;

Buttons ButtonsFor(unsigned flags) {
  switch (flags & MbButtonsMask) {
    case MbOkCancel:
      return {{QMessageBox::Ok, IdOk}, {QMessageBox::Cancel, IdCancel}};
    case MbAbortRetryIgnore:
      return {{QMessageBox::Abort, IdAbort}, {QMessageBox::Retry, IdRetry},
              {QMessageBox::Ignore, IdIgnore}};
    case MbYesNoCancel:
      return {{QMessageBox::Yes, IdYes}, {QMessageBox::No, IdNo}, {QMessageBox::Cancel, IdCancel}};
    case MbYesNo:
      return {{QMessageBox::Yes, IdYes}, {QMessageBox::No, IdNo}};
    case MbRetryCancel:
      return {{QMessageBox::Retry, IdRetry}, {QMessageBox::Cancel, IdCancel}};
    default:
      return {{QMessageBox::Ok, IdOk}};
  }
}

QMessageBox::Icon IconFor(unsigned flags) {
  switch (flags & MbIconMask) {
    case MbIconError: return QMessageBox::Critical;
    case MbIconQuestion: return QMessageBox::Question;
    case MbIconWarning: return QMessageBox::Warning;
    case MbIconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

int QtPrompts::Message(const std::string& text, unsigned flags, const std::string& caption) {
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(caption.empty() ? QApplication::applicationDisplayName()
                                     : QString::fromStdString(caption));
  // Message texts can carry what a server sent; never let them be read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(text));
  box.setIcon(IconFor(flags));
  const Buttons buttons = ButtonsFor(flags);
  QMessageBox::StandardButtons standard;
  for (const auto& button : buttons) standard |= button.first;
  box.setStandardButtons(standard);
  const std::size_t defaultIndex = (flags & MbDefButtonMask) >> 8;
  if (defaultIndex < buttons.size()) box.setDefaultButton(buttons[defaultIndex].first);
  const int pressed = box.exec();
  for (const auto& button : buttons)
    if (pressed == button.first) return button.second;
  // Closing the box with Escape or the title bar: the answer that undoes least.
  for (const auto& button : buttons)
    if (button.second == IdCancel || button.second == IdNo) return button.second;
  return buttons.front().second;
}

int QtPrompts::RunModal(QDialog& dialog) { return dialog.exec(); }

std::optional<std::string> QtPrompts::FileName(const FileNameSpec& spec) {
  QFileDialog chooser(QApplication::activeWindow(), QString::fromStdString(spec.caption),
                      QString::fromStdString(spec.initialPath), QString::fromStdString(spec.filter));
  const bool save = spec.mode == FileNameSpec::Mode::Save;
  chooser.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  chooser.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!spec.executableFilter.empty()) {
    // The execute bit is a file attribute, not a name: the chooser's own model filters by it
    // while that entry is chosen (a desktop's native chooser could not be told so).
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    const QDir::Filters everything = chooser.filter();
    const QString executables = QString::fromStdString(spec.executableFilter);
    const auto applyFilter = [&chooser, everything, executables](const QString& chosen) {
      chooser.setFilter(chosen == executables
                            ? QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot
                            : everything);
    };
    QObject::connect(&chooser, &QFileDialog::filterSelected, &chooser, applyFilter);
    applyFilter(chooser.selectedNameFilter());
  }
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return std::nullopt;
  return chooser.selectedFiles().front().toStdString();
}

bool QtPrompts::ShiftHeld() {
  return QApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void QtPrompts::Beep() { QApplication::beep(); }

}  // namespace ui
