#include "scc_history_dlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialog_controls.h"
#include "history_dlg.h"
#include "list_ctrl_ex.h"
#include "platform/prompts.h"

namespace scc {

namespace {

constexpr char kPinText[] = "Pin";
constexpr char kUnpinText[] = "Unpin";

}  // namespace

CSccHistoryDlg::CSccHistoryDlg(Inputs inputs, SccHistoryHost& host, QWidget* parent)
    : TvnDialog(kTemplateId, parent),
      m_host(host),
      m_rows(std::move(inputs.rows)),
      m_pinnedVersion(inputs.pinnedVersion) {
  setWindowTitle(widgets::FromBytes("TVN中文版 - 历史信息 - " + inputs.file));
  m_list = widgets::NewControl<CListCtrlEx>(this, kIdList);
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_list->setRootIsDecorated(false);
  m_list->setMinimumSize(420, 220);
  m_list->setHeaderLabels({"Version", "User", "Date", "Comment"});
  int column = 0;
  // The date as the server writes it ("11/24/2026 10:15") needs more than the original 100
  // pixels in this toolkit's fonts.
  for (int width : {50, 70, 120, 300}) m_list->setColumnWidth(column++, width);
  resize(680, 320);

  auto* close = widgets::NewControl<QPushButton>(this, kIdOk, "关闭");
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, [this] { done(kIdOk); });
  struct Button {
    int id;
    const char* text;
    void (CSccHistoryDlg::*handler)();
  };
  const Button buttons[] = {{kIdDetails, "明细", &CSccHistoryDlg::OnDetails},
                            {kIdGet, "获取", &CSccHistoryDlg::OnGet},
                            {kIdDiff, "差异", &CSccHistoryDlg::OnDiff},
                            {kIdPin, kPinText, &CSccHistoryDlg::OnPin}};
  auto* buttonColumn = new QVBoxLayout;
  buttonColumn->addWidget(close);
  for (const Button& button : buttons) {
    auto* push = widgets::NewControl<QPushButton>(this, button.id, button.text);
    push->setEnabled(false);
    connect(push, &QPushButton::clicked, this, button.handler);
    buttonColumn->addWidget(push);
  }
  buttonColumn->addStretch();
  m_pin = GetControl<QPushButton>(kIdPin);
  m_pin->setText(m_pinnedVersion > 0 ? kUnpinText : kPinText);
  m_pin->setEnabled(m_pinnedVersion > 0);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(m_list, 1);
  layout->addLayout(buttonColumn);
  FillList();
  // The buttons follow a click in the list, not every change of the selection.
  connect(m_list, &QTreeWidget::itemClicked, this, &CSccHistoryDlg::UpdateButtons);
  connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CSccHistoryDlg::OnDetails);
}

void CSccHistoryDlg::FillList() {
  for (const tvn::HistoryRow& row : m_rows) {
    // The date is shown as the server wrote it.
    auto* item = new QTreeWidgetItem(
        m_list, {widgets::FromBytes(row.versionOrName), widgets::FromBytes(row.user),
                 widgets::FromBytes(row.dateText),
                 widgets::FromBytes(tvn::OneLineComment(tvn::ShownComment(row)))});
    int image = kImagePlain;
    if (m_pinnedVersion > 0 && row.versionOrName == std::to_string(m_pinnedVersion))
      image = kImagePinned;
    if (!row.label.empty()) image = kImageLabel;
    m_images.SetRowImage(*item, image);
  }
}

void CSccHistoryDlg::UpdateButtons() {
  const std::vector<int> selected = m_list->GetSelectedItems();
  const bool one = selected.size() == 1;
  auto enable = [this](int id, bool on) { GetControl<QPushButton>(id)->setEnabled(on); };
  enable(kIdDetails, one);
  enable(kIdGet, one);
  enable(kIdDiff, one || selected.size() == 2);
  enable(kIdPin, one ? m_pinnedVersion != 0 : m_pinnedVersion > 0);
}

// An empty version text (a label row) stands for the version of the next row below with one.
std::string CSccHistoryDlg::VersionFrom(int row) const {
  for (int i = row; i >= 0 && i < static_cast<int>(m_rows.size()); ++i)
    if (!m_rows[i].versionOrName.empty()) return m_rows[i].versionOrName;
  return {};
}

void CSccHistoryDlg::SetRowImage(const std::string& version, int image) {
  for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = m_list->topLevelItem(i);
    if (widgets::ToBytes(item->text(0)) == version) m_images.SetRowImage(*item, image);
  }
}

void CSccHistoryDlg::OnDetails() {
  const std::vector<int> selected = m_list->GetSelectedItems();
  if (selected.size() != 1) return;
  const tvn::HistoryRow& row = m_rows[selected.front()];
  CHistoryDetailsDlg details(row.label, row.action, tvn::ShownComment(row), this);
  details.setWindowTitle("Telvane - 历史明细");
  ui::CurrentPrompts().RunModal(details);
}

void CSccHistoryDlg::OnGet() {
  const int first = m_list->GetFirstSelected();
  if (first < 0) return;
  m_host.GetFileVersion(VersionFrom(first));
  m_fetched = true;
}

void CSccHistoryDlg::OnDiff() {
  const std::vector<int> selected = m_list->GetSelectedItems();
  if (selected.empty()) return;
  const std::string first = VersionFrom(selected[0]);
  const std::string second = selected.size() == 2 ? VersionFrom(selected[1]) : std::string();
  if (selected.size() == 2 && first == second) {
    ui::CurrentPrompts().Message("文件相同", ui::MbOk);
    return;
  }
  m_host.CompareVersions(first, second);
}

void CSccHistoryDlg::OnPin() {
  if (m_pinnedVersion > 0) {
    if (!m_host.UnpinFile()) return;
    SetRowImage(std::to_string(m_pinnedVersion), kImagePlain);
    m_pinnedVersion = -1;
    m_pin->setText(kPinText);
  } else {
    const int first = m_list->GetFirstSelected();
    const std::string version = first >= 0 ? VersionFrom(first) : std::string();
    if (version.empty() || !m_host.PinFile(version)) return;
    SetRowImage(version, kImagePinned);
    m_pinnedVersion = std::atoi(version.c_str());
    m_pin->setText(kUnpinText);
  }
  UpdateButtons();
}

}  // namespace scc
