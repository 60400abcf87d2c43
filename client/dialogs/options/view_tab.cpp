#include "view_tab.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "data_exchange.h"
#include "dialog_controls.h"

namespace client_options {

namespace {

using T = CViewTab;
const SwitchControl kSwitches[] = {
    {T::kIdUpdateFileList, "自动刷新文件列表，每隔", &ClientSettings::updateFileList},
    {T::kIdDisplayPinStatus, "显示钉住文件状态(&D)", &ClientSettings::displayPinStatus},
    {T::kIdShowShareIcon, "显示共享文件图标(&S)", &ClientSettings::showShareIcon},
    {T::kIdUserColumn, "用户", &ClientSettings::viewUserColumn},
    {T::kIdLocalColumn, "本地日期", &ClientSettings::viewLocalColumn},
    {T::kIdRemoteColumn, "远程日期", &ClientSettings::viewRemoteColumn},
    {T::kIdLocalVersionColumn, "本地版本", &ClientSettings::viewLocalVersionColumn},
    {T::kIdRemoteVersionColumn, "远程版本", &ClientSettings::viewRemoteVersionColumn},
    {T::kIdStatusColumn, "状态", &ClientSettings::viewStatusColumn},
};

}  // namespace

CViewTab::CViewTab(ClientSettings &settings, QWidget *parent)
    : COptionsPage(kTemplateId, "查看", settings, parent),
      m_switches(kSwitches, settings),
      m_updateMinutes(settings.updateMinutes),
      m_saveLines(settings.mwSaveLines)
{
    auto *refresh = m_switches.NewCheck(this, kIdUpdateFileList);
    auto *minutes = widgets::NewControl<QLineEdit>(this, kIdUpdateMinutes);
    minutes->setMaximumWidth(60);
    connect(refresh, &QCheckBox::toggled, minutes, &QWidget::setEnabled);
    auto *refreshRow = new QHBoxLayout;
    refreshRow->addWidget(refresh);
    refreshRow->addWidget(minutes);
    refreshRow->addWidget(new QLabel("分钟", this));
    refreshRow->addStretch();

    auto *lines = widgets::NewControl<QLineEdit>(this, kIdSaveLines);
    lines->setMaximumWidth(80);
    auto *linesLabel = new QLabel("状态栏窗口显示行数(&N)", this);
    linesLabel->setBuddy(lines);
    auto *linesRow = new QHBoxLayout;
    linesRow->addWidget(linesLabel);
    linesRow->addWidget(lines);
    linesRow->addStretch();

    auto *extended = new QGroupBox("扩展选项", this);
    auto *extendedLayout = new QVBoxLayout(extended);
    extendedLayout->addWidget(m_switches.NewCheck(extended, kIdShowShareIcon));

    auto *columns = new QGroupBox("列", this);
    auto *columnsLayout = new QGridLayout(columns);
    const int columnIds[] = {kIdUserColumn, kIdLocalColumn, kIdRemoteColumn,
                             kIdLocalVersionColumn, kIdRemoteVersionColumn, kIdStatusColumn};
    for (int i = 0; i < 6; ++i)
        columnsLayout->addWidget(m_switches.NewCheck(columns, columnIds[i]), i % 3, i / 3);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(refreshRow);
    layout->addWidget(m_switches.NewCheck(this, kIdDisplayPinStatus));
    layout->addLayout(linesRow);
    layout->addWidget(extended);
    layout->addWidget(columns);
    layout->addStretch();
}

void CViewTab::OnInitDialog()
{
    GetControl<QLineEdit>(kIdUpdateMinutes)->setEnabled(GetControl<QCheckBox>(kIdUpdateFileList)->isChecked());
    WatchForChanges();
}

void CViewTab::DoDataExchange(DataExchange &exchange)
{
    m_switches.Exchange(exchange);
    exchange.Int(kIdUpdateMinutes, m_updateMinutes, {0, 1000});
    exchange.Int(kIdSaveLines, m_saveLines, {0, 500000});
}

void CViewTab::OnOK()
{
    m_switches.Store(m_settings);
    m_settings.updateMinutes = m_updateMinutes;
    m_settings.mwSaveLines = m_saveLines;
    if (m_settings.updateFileList && m_updateMinutes == 0)
        m_settings.updateFileList = false;
}

}  // namespace client_options
