#include "scc_view_tab.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "data_exchange.h"
#include "dialog_controls.h"

namespace scc_options {

namespace {

using T = CViewTab;
const client_options::SwitchControl kSwitches[] = {
    {T::kIdUpdateFileList, "自动刷新文件列表(&A)", &ClientSettings::updateFileList},
    {T::kIdDisplayPinStatus, "显示钉住文件状态(&D)", &ClientSettings::displayPinStatus},
};

}  // namespace

CViewTab::CViewTab(ClientSettings& settings, const SheetContext& context, QWidget* parent)
    : COptionsPage(kTemplateId, "查看", settings, parent),
      m_context(context),
      m_switches(kSwitches, settings),
      m_updateMinutes(settings.updateMinutes) {
  auto* refresh = m_switches.NewCheck(this, kIdUpdateFileList);
  auto* every = widgets::NewControl<QLabel>(this, kIdEvery, "每隔(&E)");
  auto* minutes = widgets::NewControl<QLineEdit>(this, kIdUpdateMinutes);
  minutes->setMaximumWidth(60);
  every->setBuddy(minutes);
  auto* minutesLabel = widgets::NewControl<QLabel>(this, kIdMinutes, "分钟");
  connect(refresh, &QCheckBox::toggled, this, &CViewTab::EnableMinutes);
  auto* refreshRow = new QHBoxLayout;
  refreshRow->addWidget(refresh);
  refreshRow->addWidget(every);
  refreshRow->addWidget(minutes);
  refreshRow->addWidget(minutesLabel);
  refreshRow->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(refreshRow);
  layout->addWidget(m_switches.NewCheck(this, kIdDisplayPinStatus));
  layout->addStretch();
}

void CViewTab::OnInitDialog() {
  EnableMinutes(GetControl<QCheckBox>(kIdUpdateFileList)->isChecked());
  WatchForChanges();
}

void CViewTab::EnableMinutes(bool on) {
  for (int id : {kIdEvery, kIdUpdateMinutes, kIdMinutes}) GetControl<QWidget>(id)->setEnabled(on);
}

void CViewTab::DoDataExchange(DataExchange& exchange) {
  m_switches.Exchange(exchange);
  exchange.Int(kIdUpdateMinutes, m_updateMinutes, {0, 1000});
}

void CViewTab::OnOK() {
  m_switches.Store(m_settings);
  m_settings.updateMinutes = m_updateMinutes;
  if (m_settings.updateFileList && m_updateMinutes == 0) m_settings.updateFileList = false;
  if (m_context.restartTimers) m_context.restartTimers();
}

}  // namespace scc_options
