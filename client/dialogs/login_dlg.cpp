#include "login_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

CLoginDlg::CLoginDlg(Inputs inputs, QWidget *parent)
    : TvnDialog(kTemplateId, parent), userName(std::move(inputs.userName)),
      password(std::move(inputs.password)), rememberPassword(inputs.rememberPassword),
      m_databases(std::move(inputs.databases))
{
    setWindowTitle("TVN中文版 - 登录到 " + widgets::FromBytes(inputs.serverText) +
                   (inputs.secure ? " (secure)" : ""));
    // Created in tab order: the user name first.
    auto *userEdit = widgets::NewControl<QLineEdit>(this, kIdUserName);
    userEdit->setMinimumWidth(240);
    auto *passwordEdit = widgets::NewControl<QLineEdit>(this, kIdPassword);
    passwordEdit->setEchoMode(QLineEdit::Password);
    auto *databases = widgets::NewControl<QComboBox>(this, kIdDatabase);
    for (const auto &database : m_databases)
        databases->addItem(widgets::FromBytes(database.second));
    databaseIndex = PresetDatabaseIndex(inputs.database);

    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow("用户名(&U):", userEdit);
    form->addRow("密码(&P):", passwordEdit);
    form->addRow("数据库(&D):", databases);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(widgets::NewControl<QCheckBox>(this, kIdRememberPassword, "记住密码(&R)"));
    layout->addStretch();
    layout->addWidget(NewOkCancel({.ok = "登录(&L)", .cancel = "取消"}));
}

int CLoginDlg::PresetDatabaseIndex(const std::string &preset) const
{
    for (std::size_t i = 0; i < m_databases.size(); ++i)
        if (m_databases[i].first == preset || m_databases[i].second == preset)
            return int(i);
    return m_databases.empty() ? -1 : 0;
}

void CLoginDlg::OnInitDialog()
{
    // The dialog may grow (the fields stretch with it) but not shrink below its first size.
    setMinimumSize(sizeHint());
    if (!userName.empty()) {
        auto *passwordEdit = GetControl<QLineEdit>(kIdPassword);
        passwordEdit->setFocus();
        passwordEdit->selectAll();
    }
}

void CLoginDlg::DoDataExchange(DataExchange &exchange)
{
    exchange.Text(kIdUserName, userName);
    exchange.Text(kIdPassword, password);
    exchange.ComboIndex(kIdDatabase, databaseIndex);
    exchange.Check(kIdRememberPassword, rememberPassword);
}
