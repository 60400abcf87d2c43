#include "scc_general_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <array>

#include "data_exchange.h"
#include "dialog_controls.h"
#include "minutes_row.h"
#include "scc_app.h"

namespace scc_options {

namespace {

using T = CGeneralTab;
const client_options::SwitchControl kSwitches[] = {
    {T::kIdSendKeepAlive, "发送保持活动信号(&S)", &ClientSettings::sendKeepAlive},
    {T::kIdUseCompression, "传输数据时使用压缩(&U)", &ClientSettings::useCompression},
    {T::kIdAutoConnect, "总是连接到最后的服务器(&A)", &ClientSettings::autoConnect},
};

// The list shows one text and stores another, position for position.
const std::initializer_list<const char*> kOutputItems = {"没有状态信息", "通过 IDE", "使用弹出对话框"};
const std::array<const char*, 3> kOutputValues = {"没有状态信息", scc::kStatusThroughIde,
                                                  scc::kStatusInPopups};

const MinutesRow kMinutesRow{T::kIdKeepAliveMinutes, T::kIdEvery, T::kIdMinutes};

}  // namespace

int CGeneralTab::OutputItemOf(const std::string& stored) {
  for (size_t i = 0; i < kOutputValues.size(); ++i)
    if (stored == kOutputValues[i] || stored == std::data(kOutputItems)[i]) return static_cast<int>(i);
  return client_options::FirstItemBeginningWith(kOutputItems, stored);
}

CGeneralTab::CGeneralTab(scc::CSccApp& app, const SheetContext& context, QWidget* parent)
    : COptionsPage(kTemplateId, "常规", app.settings, parent),
      m_app(app),
      m_context(context),
      m_switches(kSwitches, app.settings),
      m_keepAliveMinutes(app.settings.keepAliveUpdateMinutes),
      m_outputIndex(OutputItemOf(app.outputStatusMessages)) {
  QHBoxLayout* keepAliveRow = kMinutesRow.Build(this, m_switches.NewCheck(this, kIdSendKeepAlive));

  auto* output = NewList(kIdOutputStatus, kOutputItems);
  output->setEditable(true);
  auto* outputLabel = new QLabel("输出状态信息:", this);
  outputLabel->setBuddy(output);
  auto* outputRow = new QHBoxLayout;
  outputRow->addWidget(outputLabel);
  outputRow->addWidget(output);
  outputRow->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(keepAliveRow);
  layout->addWidget(m_switches.NewCheck(this, kIdUseCompression));
  layout->addWidget(m_switches.NewCheck(this, kIdAutoConnect));
  layout->addLayout(outputRow);
  layout->addStretch();
}

void CGeneralTab::OnInitDialog() {
  GetControl<QCheckBox>(kIdUseCompression)->setEnabled(m_context.serverAllowsCompression);
  kMinutesRow.Enable(this, GetControl<QCheckBox>(kIdSendKeepAlive)->isChecked());
  WatchForChanges();
}

void CGeneralTab::DoDataExchange(DataExchange& exchange) {
  m_switches.Exchange(exchange);
  exchange.Int(kIdKeepAliveMinutes, m_keepAliveMinutes, {0, 1000});
  if (!exchange.Saving()) {
    GetControl<QComboBox>(kIdOutputStatus)->setCurrentIndex(m_outputIndex);
    return;
  }
  // The list can be typed into: a text that names no item keeps the stored value.
  auto* output = GetControl<QComboBox>(kIdOutputStatus);
  m_outputIndex = output->findText(output->currentText());
}

void CGeneralTab::OnOK() {
  m_switches.Store(m_settings);
  m_settings.keepAliveUpdateMinutes = m_keepAliveMinutes;
  if (m_settings.sendKeepAlive && m_keepAliveMinutes == 0) m_settings.sendKeepAlive = false;
  if (m_outputIndex >= 0) m_app.outputStatusMessages = kOutputValues[m_outputIndex];
  if (m_context.restartTimers) m_context.restartTimers();
}

}  // namespace scc_options
