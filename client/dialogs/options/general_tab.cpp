#include "general_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "data_exchange.h"
#include "dialog_controls.h"
#include "platform/settings_store.h"
#include "no_case.h"

namespace client_options {

namespace {

const SwitchControl kSwitches[] = {
    {CGeneralTab::kIdSendKeepAlive, "发送保持活动信号(&S)", &ClientSettings::sendKeepAlive},
    {CGeneralTab::kIdUseCompression, "传输数据时使用压缩(&U)", &ClientSettings::useCompression},
    {CGeneralTab::kIdRecurseProjects, "在项目上递归操作(&C)", &ClientSettings::recurseProjects},
};

const std::initializer_list<const char *> kDoubleClickItems = {"询问", "查看文件", "编辑文件"};

bool ProviderIsThisSuite(const platform::SettingsStore *machine)
{
    if (!machine)
        return false;
    const std::string value = machine->ReadString(kProviderKey, kProviderValueName, "");
    return tvn::EqualsNoCase(value, kThisProvider);
}

}  // namespace

CGeneralTab::CGeneralTab(ClientSettings &settings, const OptionsContext &context, QWidget *parent)
    : COptionsPage(kTemplateId, "常规", settings, parent),
      m_context(context),
      m_switches(kSwitches, settings),
      m_keepAliveMinutes(settings.keepAliveUpdateMinutes),
      m_doubleClick(settings.doubleClickFiles),
      m_providerWasOn(ProviderIsThisSuite(context.machineSettings)),
      m_providerOn(m_providerWasOn)
{
    // Any text but the view and edit items means "ask" (the stored default is "Ask"): show that
    // rather than an empty list.
    m_doubleClickIndex = std::max(0, FirstItemBeginningWith(kDoubleClickItems, m_doubleClick));

    auto *keepAlive = m_switches.NewCheck(this, kIdSendKeepAlive);
    auto *every = widgets::NewControl<QLabel>(this, kIdEvery, "每隔");
    auto *minutes = widgets::NewControl<QLineEdit>(this, kIdKeepAliveMinutes);
    minutes->setMaximumWidth(60);
    auto *minutesLabel = widgets::NewControl<QLabel>(this, kIdMinutes, "分钟");
    auto *keepAliveRow = new QHBoxLayout;
    keepAliveRow->addWidget(keepAlive);
    keepAliveRow->addWidget(every);
    keepAliveRow->addWidget(minutes);
    keepAliveRow->addWidget(minutesLabel);
    keepAliveRow->addStretch();
    connect(keepAlive, &QCheckBox::toggled, this, &CGeneralTab::EnableMinutes);

    auto *doubleClickRow = new QHBoxLayout;
    auto *doubleClick = NewList(kIdDoubleClick, kDoubleClickItems);
    auto *doubleClickLabel = new QLabel("双击文件(&F):", this);
    doubleClickLabel->setBuddy(doubleClick);
    doubleClickRow->addWidget(doubleClickLabel);
    doubleClickRow->addWidget(doubleClick);
    doubleClickRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(keepAliveRow);
    layout->addLayout(doubleClickRow);
    layout->addWidget(m_switches.NewCheck(this, kIdUseCompression));
    layout->addWidget(m_switches.NewCheck(this, kIdRecurseProjects));
    layout->addWidget(widgets::NewControl<QCheckBox>(this, kIdDefaultProvider,
                                                     "使 Telvane 成为默认的 SCC 提供者(&M)"));
    layout->addStretch();
}

void CGeneralTab::OnInitDialog()
{
    GetControl<QCheckBox>(kIdUseCompression)->setEnabled(m_context.serverAllowsCompression);
    EnableMinutes(GetControl<QCheckBox>(kIdSendKeepAlive)->isChecked());
    WatchForChanges();
}

void CGeneralTab::EnableMinutes(bool on)
{
    for (int id : {kIdKeepAliveMinutes, kIdEvery, kIdMinutes})
        GetControl<QWidget>(id)->setEnabled(on);
}

void CGeneralTab::DoDataExchange(DataExchange &exchange)
{
    m_switches.Exchange(exchange);
    exchange.Int(kIdKeepAliveMinutes, m_keepAliveMinutes, {0, 1000});
    exchange.ComboIndex(kIdDoubleClick, m_doubleClickIndex);
    exchange.Check(kIdDefaultProvider, m_providerOn);
}

void CGeneralTab::OnOK()
{
    m_switches.Store(m_settings);
    m_settings.keepAliveUpdateMinutes = m_keepAliveMinutes;
    if (m_settings.sendKeepAlive && m_keepAliveMinutes == 0)
        m_settings.sendKeepAlive = false;
    // "Ask" and "询问" both ask: a stored text the list does not name stays as it was unless the
    // user picked another action.
    const int stored = FirstItemBeginningWith(kDoubleClickItems, m_doubleClick);
    if (m_doubleClickIndex > 0 || stored >= 0)
        m_settings.doubleClickFiles = std::data(kDoubleClickItems)[m_doubleClickIndex];
    // The provider is the machine's choice, shared by every user and every environment: it is
    // written only when the user changed the switch, never as a side effect of another option.
    if (m_context.machineSettings && m_providerOn != m_providerWasOn) {
        m_context.machineSettings->WriteString(kProviderKey, kProviderValueName,
                                               m_providerOn ? kThisProvider : kOtherProvider);
        m_context.machineSettings->Flush();  // a machine file the user may not write is ignored
        m_providerWasOn = m_providerOn;
    }
}

}  // namespace client_options
