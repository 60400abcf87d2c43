#include "rename_dlg.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

CRenameDlg::CRenameDlg(std::string currentName, QWidget *parent)
    : TvnDialog(kTemplateId, parent), newName(std::move(currentName))
{
    setWindowTitle("重命名" + widgets::FromBytes(newName));
    auto *edit = widgets::NewControl<QLineEdit>(this, kIdNewName);
    edit->setMinimumWidth(280);
    auto *form = new QFormLayout;
    form->addRow("新名称(&N):", edit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(NewOkCancel());
}

void CRenameDlg::DoDataExchange(DataExchange &exchange) { exchange.Text(kIdNewName, newName); }
