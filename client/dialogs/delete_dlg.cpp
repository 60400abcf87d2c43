#include "delete_dlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

CDeleteDlg::CDeleteDlg(std::string item, QWidget *parent)
    : TvnDialog(kTemplateId, parent), itemText(std::move(item))
{
    setWindowTitle("删除");
    auto *itemEdit = widgets::NewControl<QLineEdit>(this, kIdItem);
    itemEdit->setReadOnly(true);
    itemEdit->setMinimumWidth(280);
    auto *form = new QFormLayout;
    form->addRow("项目(&I):", itemEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(widgets::NewControl<QCheckBox>(this, kIdPermanent, "永久删除(&P)"));
    layout->addWidget(NewOkCancel());
}

void CDeleteDlg::DoDataExchange(DataExchange &exchange)
{
    exchange.Text(kIdItem, itemText);
    exchange.Check(kIdPermanent, permanent);
}
