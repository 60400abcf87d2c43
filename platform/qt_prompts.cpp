#include "platform/qt_prompts.h"

#include <QApplication>
#include <QDialog>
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
  const QString caption = QString::fromStdString(spec.caption);
  const QString path = QString::fromStdString(spec.initialPath);
  const QString filter = QString::fromStdString(spec.filter);
  const QString chosen = spec.mode == FileNameSpec::Mode::Save
                             ? QFileDialog::getSaveFileName(QApplication::activeWindow(), caption,
                                                            path, filter)
                             : QFileDialog::getOpenFileName(QApplication::activeWindow(), caption,
                                                            path, filter);
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.toStdString();
}

bool QtPrompts::ShiftHeld() {
  return QApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void QtPrompts::Beep() { QApplication::beep(); }

}  // namespace ui
