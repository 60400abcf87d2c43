#include "add_file_group_dlg.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "data_exchange.h"
#include "dialog_controls.h"
#include "file_groups.h"
#include "platform/prompts.h"

namespace client_options {

CAddFileGroupDlg::CAddFileGroupDlg(QWidget *parent) : TvnDialog(kTemplateId, parent)
{
    setWindowTitle("添加文件组");
    auto *form = new QFormLayout;
    form->addRow("名称:", widgets::NewControl<QLineEdit>(this, kIdName));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(NewOkCancel());
}

void CAddFileGroupDlg::DoDataExchange(DataExchange &exchange)
{
    exchange.Text(kIdName, name);
}

// A name the setting cannot carry would come back as another group, or as none.
void CAddFileGroupDlg::OnOK()
{
    const std::string typed = widgets::ToBytes(GetControl<QLineEdit>(kIdName)->text());
    if (!typed.empty() && !IsValidFileGroupName(typed)) {
        ui::CurrentPrompts().Message(kBadFileGroupNameMessage, ui::MbOk | ui::MbIconWarning);
        GetControl<QLineEdit>(kIdName)->setFocus();
        return;
    }
    TvnDialog::OnOK();
}

}  // namespace client_options
