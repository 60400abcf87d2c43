#include "connect_dlg.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "auto_complete_combo.h"

CConnectDlg::CConnectDlg(const Inputs &inputs, QWidget *parent)
    : TvnDialog(kTemplateId, parent), address(inputs.defaultAddress),
      autoConnect(inputs.autoConnect),
      m_addressCombo(widgets::NewControl<CAutoCompleteCombo>(this, kIdAddress)),
      m_portCombo(widgets::NewControl<QComboBox>(this, kIdPort))
{
    for (const auto &[host, entry] : inputs.connections)
        if (!host.empty())
            m_servers.emplace_back(host, entry.GetPort());

    setWindowTitle("连接到服务器");
    m_addressCombo->setMinimumWidth(260);
    m_portCombo->setEditable(true);
    m_portCombo->setInsertPolicy(QComboBox::NoInsert);
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow("地址(&S):", m_addressCombo);
    form->addRow("端口(&P):", m_portCombo);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(widgets::NewControl<QCheckBox>(this, kIdAutoConnect, "自动连接(&A)"));
    layout->addWidget(NewOkCancel({.ok = "连接(&C)", .cancel = "取消"}));

    connect(m_addressCombo, &QComboBox::activated, this, [this] { SelectPortOfShownAddress(); });
    // The combo holds the focus for its edit; leaving either counts as leaving the field.
    m_addressCombo->installEventFilter(this);
    m_addressCombo->lineEdit()->installEventFilter(this);
}

void CConnectDlg::OnInitDialog()
{
    for (const auto &[host, serverPort] : m_servers) {
        m_addressCombo->addItem(widgets::FromBytes(host), CServerEntry::PortNumber(serverPort));
        m_portCombo->addItem(widgets::FromBytes(serverPort));
    }
    const int remembered = m_addressCombo->findText(widgets::FromBytes(address), Qt::MatchExactly);
    m_addressCombo->setCurrentIndex(remembered);
    m_addressCombo->setEditText(widgets::FromBytes(address));
    m_portCombo->setCurrentIndex(-1);
    SelectPortOfShownAddress();
    GetControl<QCheckBox>(kIdAutoConnect)->setChecked(autoConnect);
}

void CConnectDlg::SelectPortOfShownAddress()
{
    const std::string shown = widgets::ToBytes(m_addressCombo->currentText());
    for (const auto &[host, serverPort] : m_servers) {
        if (host == shown) {
            SelectPort(serverPort);
            return;
        }
    }
}

void CConnectDlg::SelectPort(const std::string &serverPort)
{
    // Exactly this port: a prefix search would pick "8080" for "80".
    const QString text = widgets::FromBytes(serverPort);
    const int index = m_portCombo->findText(text, Qt::MatchExactly);
    if (index >= 0)
        m_portCombo->setCurrentIndex(index);
    m_portCombo->setEditText(text);
}

bool CConnectDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut)
        SelectPortOfShownAddress();
    return TvnDialog::eventFilter(watched, event);
}

void CConnectDlg::OnOK()
{
    const QString addressText = m_addressCombo->currentText().trimmed();
    const QString portText = m_portCombo->currentText().trimmed();
    m_addressCombo->setEditText(addressText);
    m_portCombo->setEditText(portText);
    autoConnect = GetControl<QCheckBox>(kIdAutoConnect)->isChecked();
    if (addressText.isEmpty() || portText.isEmpty())
        return;
    address = widgets::ToBytes(addressText);
    port = widgets::ToBytes(portText);
    done(kIdOk);
}
