#include "change_password_dlg.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/prompts.h"

namespace {

QLineEdit *NewPasswordEdit(QWidget *parent, int id)
{
    auto *edit = widgets::NewControl<QLineEdit>(parent, id);
    edit->setEchoMode(QLineEdit::Password);
    edit->setMinimumWidth(200);
    return edit;
}

}  // namespace

CChangePasswordDlg::CChangePasswordDlg(std::string storedPassword, QWidget *parent)
    : TvnDialog(kTemplateId, parent), m_storedPassword(std::move(storedPassword))
{
    setWindowTitle("更改密码");
    auto *form = new QFormLayout;
    form->addRow("旧密码:", NewPasswordEdit(this, kIdOldPassword));
    form->addRow("新密码:", NewPasswordEdit(this, kIdNewPassword));
    form->addRow("校验:", NewPasswordEdit(this, kIdConfirm));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(NewOkCancel());
}

void CChangePasswordDlg::OnInitDialog() { GetControl<QLineEdit>(kIdOldPassword)->setFocus(); }

void CChangePasswordDlg::DoDataExchange(DataExchange &exchange)
{
    exchange.Text(kIdOldPassword, m_oldPassword);
    exchange.Text(kIdNewPassword, newPassword);
    exchange.Text(kIdConfirm, m_confirmPassword);
}

void CChangePasswordDlg::ClearAndFocus(std::initializer_list<int> ids)
{
    for (int id : ids)
        GetControl<QLineEdit>(id)->clear();
    GetControl<QLineEdit>(*ids.begin())->setFocus();
}

void CChangePasswordDlg::OnOK()
{
    SaveData();
    if (m_oldPassword != m_storedPassword) {
        ui::CurrentPrompts().Message(kWrongPasswordMessage, ui::MbOk | ui::MbIconWarning);
        ClearAndFocus({kIdOldPassword});
    } else if (newPassword == m_confirmPassword) {
        done(kIdOk);
    } else {
        ui::CurrentPrompts().Message(kPasswordsDifferMessage, ui::MbOk | ui::MbIconWarning);
        ClearAndFocus({kIdNewPassword, kIdConfirm});
    }
}
