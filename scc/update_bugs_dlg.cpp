#include "update_bugs_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "bug_dialogs.h"
#include "data_exchange.h"
#include "dialog_controls.h"
#include "platform/prompts.h"

namespace scc {

CUpdateBugsDlg::CUpdateBugsDlg(BugFetch fetchBugs, QWidget* parent)
    : TvnDialog(kTemplateId, parent), m_fetchBugs(std::move(fetchBugs)) {
  setWindowTitle("更新缺陷");
  auto* ids = widgets::NewControl<QLineEdit>(this, kIdBugIds);
  ids->setMinimumWidth(240);
  auto* idsLabel = new QLabel("缺陷标识(&B):", this);
  idsLabel->setBuddy(ids);
  auto* browse = widgets::NewControl<QPushButton>(this, kIdBrowse, "浏览");
  connect(browse, &QPushButton::clicked, this, &CUpdateBugsDlg::OnBrowse);
  auto* grid = new QGridLayout(this);
  grid->addWidget(idsLabel, 0, 0);
  grid->addWidget(ids, 0, 1);
  grid->addWidget(browse, 0, 2);
  grid->addWidget(widgets::NewControl<QCheckBox>(this, kIdResolve, "解析"), 1, 1);
  grid->addWidget(widgets::NewControl<QCheckBox>(this, kIdAddComment, "添加签入注释(&M)"), 2, 1);
  grid->addWidget(NewOkCancel(), 3, 0, 1, 3);
}

void CUpdateBugsDlg::DoDataExchange(DataExchange& exchange) {
  exchange.Text(kIdBugIds, bugIds);
  exchange.Check(kIdResolve, resolve);
  exchange.Check(kIdAddComment, addCheckinComment);
}

void CUpdateBugsDlg::OnBrowse() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::optional<std::vector<tvn::BugRecord>> bugs = m_fetchBugs();
  QApplication::restoreOverrideCursor();
  if (!bugs) return;
  CBugsDlg chooser(*bugs, this);
  if (ui::CurrentPrompts().RunModal(chooser) != kIdOk || chooser.chosenIds.empty()) return;
  std::string joined;
  for (const std::string& id : chooser.chosenIds) joined += (joined.empty() ? "" : ",") + id;
  GetControl<QLineEdit>(kIdBugIds)->setText(widgets::FromBytes(joined));
}

}  // namespace scc
