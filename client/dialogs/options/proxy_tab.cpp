#include "proxy_tab.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "data_exchange.h"
#include "decimal_text.h"
#include "dialog_controls.h"

namespace client_options {

CProxyTab::CProxyTab(ClientSettings &settings, QWidget *parent)
    : COptionsPage(kTemplateId, "HTTP 代理", settings, parent),
      m_useProxy(settings.useHttpProxy),
      m_server(settings.proxy),
      m_port(std::to_string(settings.proxyPort))
{
    auto *use = widgets::NewControl<QCheckBox>(this, kIdUseProxy, "使用 HTTP 代理(&U)");
    connect(use, &QCheckBox::toggled, this, &CProxyTab::EnableFields);
    auto *group = new QGroupBox("HTTP 代理", this);
    auto *grid = new QGridLayout(group);
    auto *server = widgets::NewControl<QLineEdit>(group, kIdServer);
    auto *port = widgets::NewControl<QLineEdit>(group, kIdPort);
    port->setMaximumWidth(80);
    auto *serverLabel = widgets::NewControl<QLabel>(group, kIdServerLabel, "代理服务器(&S):");
    auto *portLabel = widgets::NewControl<QLabel>(group, kIdPortLabel, "代理端口(&P):");
    serverLabel->setBuddy(server);
    portLabel->setBuddy(port);
    grid->addWidget(serverLabel, 0, 0);
    grid->addWidget(server, 0, 1);
    grid->addWidget(portLabel, 1, 0);
    grid->addWidget(port, 1, 1, Qt::AlignLeft);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(use);
    layout->addWidget(group);
    layout->addStretch();
}

void CProxyTab::OnInitDialog()
{
    EnableFields(GetControl<QCheckBox>(kIdUseProxy)->isChecked());
    WatchForChanges();
}

// Cleared, the fields keep their values but cannot be edited.
void CProxyTab::EnableFields(bool on)
{
    for (int id : {kIdServerLabel, kIdServer, kIdPortLabel, kIdPort})
        GetControl<QWidget>(id)->setEnabled(on);
}

void CProxyTab::DoDataExchange(DataExchange &exchange)
{
    exchange.Check(kIdUseProxy, m_useProxy);
    exchange.Text(kIdServer, m_server);
    exchange.Text(kIdPort, m_port);
}

void CProxyTab::OnOK()
{
    m_settings.useHttpProxy = m_useProxy;
    m_settings.proxy = m_server;
    // The port is read as a decimal number: text that is none stores 0.
    int port = 0;
    m_settings.proxyPort = tvn::ParseDecimal(m_port, port) ? port : 0;
}

}  // namespace client_options
