#include "opts_file_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include <array>

#include "data_exchange.h"
#include "dialog_controls.h"

namespace scc_options {

namespace {

using T = COptsFileTab;
const client_options::SwitchControl kSwitches[] = {
    {T::kIdKeepCheckedOut, "总是保持文件签出(&K)", &ClientSettings::keepCheckedOut},
    {T::kIdDontReplaceLocalCopy, "签出时从不替换本地拷贝(&C)", &ClientSettings::dontReplaceLocalCopy},
    {T::kIdDontReplaceDuringUndo, "撤销签出时从不替换本地拷贝(&U)",
     &ClientSettings::dontReplaceLocalCopyDuringUndo},
    {T::kIdPromptForModified, "每个文件都提示", &ClientSettings::promptForModifiedLocalFiles},
    {T::kIdIgnoreEdited, "总是跳过已签出和已修改的文件", &ClientSettings::ignoreEditedFiles},
};

// The lists show one text and store another, position for position.
const std::initializer_list<const char*> kSetTimeItems = {"当前", "签入", "修改"};
const std::array<const char*, 3> kSetTimeValues = {"Current", "Check In", "Modification"};
const std::initializer_list<const char*> kModifiedItems = {"改写", "不覆盖，稍后合并", "尝试自动合并"};
const std::array<const char*, 3> kModifiedValues = {"Overwrite", "不覆盖，稍后合并", "尝试自动合并"};
// What the graphical client stores in the same setting for the same choices.
const std::array<const char*, 3> kClientModifiedValues = {"覆盖", "不覆盖, 稍后合并", "尝试自动合并"};

int ItemOf(const std::string& stored, std::initializer_list<const char*> items,
           std::initializer_list<const std::array<const char*, 3>*> valueLists) {
  for (const auto* values : valueLists)
    for (size_t i = 0; i < values->size(); ++i)
      if (stored == (*values)[i]) return static_cast<int>(i);
  return client_options::FirstItemBeginningWith(items, stored);
}

}  // namespace

int COptsFileTab::ModifiedItemOf(const std::string& stored) {
  return ItemOf(stored, kModifiedItems, {&kModifiedValues, &kClientModifiedValues});
}

COptsFileTab::COptsFileTab(ClientSettings& settings, QWidget* parent)
    : COptionsPage(kTemplateId, "文件", settings, parent),
      m_switches(kSwitches, settings),
      m_setTimeIndex(ItemOf(settings.setTimeLocalFiles, kSetTimeItems, {&kSetTimeValues})),
      m_modifiedIndex(ModifiedItemOf(settings.handleModifiedLocalFiles)) {
  // Files that are not checked out are always made read-only here: shown, never stored.
  auto* readOnly = widgets::NewControl<QCheckBox>(this, kIdMakeReadOnly, "设置未签出的文件为只读(&F)");
  readOnly->setChecked(true);
  readOnly->setEnabled(false);

  auto* lists = new QFormLayout;
  lists->addRow("设置本地文件日期/时间(&S):", NewList(kIdSetTime, kSetTimeItems));

  auto* modified = new QGroupBox("处理本地修改拷贝冲突", this);
  auto* modifiedList = NewList(kIdModifiedFiles, kModifiedItems);
  modifiedList->setEditable(true);
  auto* modifiedLayout = new QVBoxLayout(modified);
  modifiedLayout->addWidget(modifiedList);
  modifiedLayout->addWidget(m_switches.NewCheck(modified, kIdPromptForModified));

  auto* layout = new QVBoxLayout(this);
  for (int id : {kIdKeepCheckedOut, kIdDontReplaceLocalCopy, kIdDontReplaceDuringUndo})
    layout->addWidget(m_switches.NewCheck(this, id));
  layout->addWidget(readOnly);
  layout->addLayout(lists);
  layout->addWidget(modified);
  layout->addWidget(m_switches.NewCheck(this, kIdIgnoreEdited));
  layout->addStretch();
}

void COptsFileTab::OnInitDialog() { WatchForChanges(); }

void COptsFileTab::DoDataExchange(DataExchange& exchange) {
  m_switches.Exchange(exchange);
  exchange.ComboIndex(kIdSetTime, m_setTimeIndex);
  auto* modified = GetControl<QComboBox>(kIdModifiedFiles);
  if (!exchange.Saving()) {
    modified->setCurrentIndex(m_modifiedIndex);
    return;
  }
  // The list can be typed into: a text that names no item keeps the stored value.
  m_modifiedIndex = modified->findText(modified->currentText());
}

void COptsFileTab::OnOK() {
  m_switches.Store(m_settings);
  if (m_setTimeIndex >= 0) m_settings.setTimeLocalFiles = kSetTimeValues[m_setTimeIndex];
  if (m_modifiedIndex >= 0) m_settings.handleModifiedLocalFiles = kModifiedValues[m_modifiedIndex];
}

}  // namespace scc_options
