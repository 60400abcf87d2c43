#include "undo_check_out_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "prompt_texts.h"

CUndoCheckOutDlg::CUndoCheckOutDlg(const Inputs &inputs, QWidget *parent)
    : TvnDialog(kTemplateId, parent),
      // Deleting is the one choice that removes the user's file: it is never preselected.
      localCopyChoice(inputs.dontReplaceLocalCopyDuringUndo ? kKeepLocalCopyText
                                                            : kReplaceLocalCopyText)
{
    setWindowTitle("撤销签出 " + widgets::FromBytes(inputs.itemName));
    auto *recursiveCheck = widgets::NewControl<QCheckBox>(this, kIdRecursive, kRecursiveText);
    recursiveCheck->setVisible(inputs.kind == ItemKind::Project);
    auto *localCopy = widgets::NewControl<QComboBox>(this, kIdLocalCopy);
    localCopy->addItems({kReplaceLocalCopyText, kKeepLocalCopyText, kDeleteLocalCopyText});
    localCopy->setMinimumWidth(160);
    auto *form = new QFormLayout;
    form->addRow("本地拷贝(&L):", localCopy);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(recursiveCheck);
    layout->addLayout(form);
    layout->addWidget(widgets::NewControl<QCheckBox>(this, kIdShiftOnly, kShiftOnlyText));
    layout->addWidget(NewOkCancel());
}

void CUndoCheckOutDlg::DoDataExchange(DataExchange &exchange)
{
    exchange.Check(kIdRecursive, recursive);
    exchange.Text(kIdLocalCopy, localCopyChoice);
    exchange.Check(kIdShiftOnly, showOnlyWithShift);
}
