#include "scc_view_tab.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data_exchange.h"
#include "dialog_controls.h"
#include "minutes_row.h"

namespace scc_options {

namespace {

using T = CViewTab;
const client_options::SwitchControl kSwitches[] = {
    {T::kIdUpdateFileList, "自动刷新文件列表(&A)", &ClientSettings::updateFileList},
    {T::kIdDisplayPinStatus, "显示钉住文件状态(&D)", &ClientSettings::displayPinStatus},
};

const MinutesRow kMinutesRow{T::kIdUpdateMinutes, T::kIdEvery, T::kIdMinutes};

}  // namespace

CViewTab::CViewTab(ClientSettings& settings, const SheetContext& context, QWidget* parent)
    : COptionsPage(kTemplateId, "查看", settings, parent),
      m_context(context),
      m_switches(kSwitches, settings),
      m_updateMinutes(settings.updateMinutes) {
  QHBoxLayout* refreshRow = kMinutesRow.Build(this, m_switches.NewCheck(this, kIdUpdateFileList));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(refreshRow);
  layout->addWidget(m_switches.NewCheck(this, kIdDisplayPinStatus));
  layout->addStretch();
}

void CViewTab::OnInitDialog() {
  kMinutesRow.Enable(this, GetControl<QCheckBox>(kIdUpdateFileList)->isChecked());
  WatchForChanges();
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
