#include "scc_programs_tab.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data_exchange.h"
#include "dialog_controls.h"
#include "programs_tab.h"

namespace scc_options {

CProgramsTab::CProgramsTab(ClientSettings& settings, QWidget* parent)
    : COptionsPage(kTemplateId, "外部程序", settings, parent),
      m_diffProgram(settings.diffProgram),
      m_mergeProgram(settings.mergeProgram) {
  auto* grid = new QGridLayout;
  int row = 0;
  const auto addProgram = [&](const char* label, int editId, int browseId) {
    auto* edit = widgets::NewControl<QLineEdit>(this, editId);
    edit->setMinimumWidth(280);
    auto* browse = widgets::NewControl<QPushButton>(this, browseId, "浏览...");
    auto* text = new QLabel(label, this);
    text->setBuddy(edit);
    grid->addWidget(text, row++, 0, 1, 2);
    grid->addWidget(edit, row, 0);
    grid->addWidget(browse, row++, 1);
    connect(browse, &QPushButton::clicked, this, [this, edit] {
      if (client_options::BrowseForProgram(*edit)) emit Modified();
    });
  };
  addProgram("文件比较程序(&C):", kIdDiffProgram, kIdBrowseDiff);
  addProgram("文件合并程序(&M):", kIdMergeProgram, kIdBrowseMerge);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch();
}

void CProgramsTab::OnInitDialog() { WatchForChanges(); }

void CProgramsTab::DoDataExchange(DataExchange& exchange) {
  exchange.Text(kIdDiffProgram, m_diffProgram);
  exchange.Text(kIdMergeProgram, m_mergeProgram);
}

void CProgramsTab::OnOK() {
  m_settings.diffProgram = m_diffProgram;
  m_settings.mergeProgram = m_mergeProgram;
}

}  // namespace scc_options
