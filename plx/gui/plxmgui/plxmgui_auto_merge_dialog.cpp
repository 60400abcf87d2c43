#include "plxmgui_auto_merge_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "plxmgui_strings.h"

namespace plxmgui {

namespace {

int Count(const plx_auto_merge_result_t& result, int which) {
  return static_cast<int>(result.counts[which]);
}

QString Counts(const plx_auto_merge_result_t& result, int inserted, int deleted, int replaced) {
  return QString::asprintf(kStrAutoMergeCounts, Count(result, inserted), Count(result, deleted),
                           Count(result, replaced));
}

}  // namespace

AutoMergeDialog::AutoMergeDialog(QWidget* parent, const plx_auto_merge_result_t& result)
    : QDialog(parent) {
  setObjectName(QStringLiteral("205"));
  setWindowTitle(QString::fromUtf8(kStrAutoMergeCaption));
  auto* rows = new QFormLayout(this);
  const std::pair<const char*, QString> texts[] = {
      {"应用到左窗格更改:", Counts(result, PLX_AUTO_MERGE_INSERTED_MODIFIED,
                                  PLX_AUTO_MERGE_DELETED_MODIFIED,
                                  PLX_AUTO_MERGE_REPLACED_MODIFIED)},
      {"应用到右窗格更改:", Counts(result, PLX_AUTO_MERGE_INSERTED_LATEST,
                                  PLX_AUTO_MERGE_DELETED_LATEST, PLX_AUTO_MERGE_REPLACED_LATEST)},
      {"应用到两个窗格的更改:", Counts(result, PLX_AUTO_MERGE_INSERTED_BOTH,
                                      PLX_AUTO_MERGE_DELETED_BOTH, PLX_AUTO_MERGE_REPLACED_BOTH)},
      {"冲突 (没有应用更改):",
       QString::asprintf(kStrAutoMergeConflicts, Count(result, PLX_AUTO_MERGE_CONFLICTS))},
  };
  int id = 1000;
  for (const auto& [label, text] : texts) {
    auto* value = new QLabel(text, this);
    value->setObjectName(QString::number(id++));
    rows->addRow(QString::fromUtf8(label), value);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  rows->addRow(buttons);
}

}  // namespace plxmgui
