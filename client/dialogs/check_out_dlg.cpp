#include "check_out_dlg.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "prompt_texts.h"

CCheckOutDlg::CCheckOutDlg(const Inputs &inputs, QWidget *parent)
    : TvnDialog(kTemplateId, parent), dontGetLocalCopy(inputs.dontReplaceLocalCopy),
      recursive(inputs.recurseProjects)
{
    setWindowTitle("Check Out " + widgets::FromBytes(inputs.itemName));
    auto *recursiveCheck = widgets::NewControl<QCheckBox>(this, kIdRecursive, kRecursiveText);
    recursiveCheck->setVisible(inputs.kind == ItemKind::Project);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        widgets::NewControl<QCheckBox>(this, kIdDontGetLocalCopy, "不获取本地拷贝(&G)"));
    layout->addWidget(recursiveCheck);
    layout->addWidget(widgets::NewControl<QCheckBox>(this, kIdShiftOnly, kShiftOnlyText));
    layout->addWidget(NewOkCancel());
}

void CCheckOutDlg::DoDataExchange(DataExchange &exchange)
{
    exchange.Check(kIdDontGetLocalCopy, dontGetLocalCopy);
    exchange.Check(kIdRecursive, recursive);
    exchange.Check(kIdShiftOnly, showOnlyWithShift);
}
