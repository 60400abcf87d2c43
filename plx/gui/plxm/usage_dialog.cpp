#include "usage_dialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "command_line.h"
#include "platform/prompts.h"
#include "shell_strings.h"

namespace plxm {

namespace {

QPlainTextEdit* ReadOnlyText(QWidget* parent, const char* id, const QString& text) {
  auto* edit = new QPlainTextEdit(ForDisplay(text), parent);
  edit->setObjectName(QString::fromLatin1(id));
  edit->setReadOnly(true);
  edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The usage text lines its options up in columns.
  edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  return edit;
}

}  // namespace

QString ForDisplay(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

UsageDialog::UsageDialog(QWidget* parent, const QString& messages, const QStringList& arguments)
    : QDialog(parent) {
  setObjectName(QStringLiteral("3124"));
  setWindowTitle(QString::fromUtf8(kStrAppTitle));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ReadOnlyText(this, "3200", UsageText()));
  layout->addWidget(ReadOnlyText(
      this, "3202", messages.isEmpty() ? QString() : MessagesWithArguments(messages, arguments)));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(560, 420);
}

void ShowUsageDialog(QWidget* parent, const QString& messages, const QStringList& arguments) {
  UsageDialog dialog(parent, messages, arguments);
  ui::CurrentPrompts().RunModal(dialog);
}

}  // namespace plxm
