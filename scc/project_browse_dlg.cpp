#include "project_browse_dlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/prompts.h"
#include "project_view.h"
#include "tree_paths.h"

CProjectBrowseDlg::CProjectBrowseDlg(Inputs inputs, QWidget* parent)
    : TvnDialog(kTemplateId, parent),
      projectName(inputs.projectName),
      workingFolder(inputs.workingFolder),
      m_inputs(std::move(inputs)),
      m_view(new CTarvProjectView(m_tree, this)),
      m_pathLabel(widgets::NewControl<QLabel>(this, kIdSelectedPath)) {
  setWindowTitle("Telvane - 添加/连接到服务器项目");
  m_view->setObjectName(widgets::ControlName(kIdTree));
  m_view->setMinimumSize(320, 220);
  auto* refresh = widgets::NewControl<QPushButton>(this, kIdRefresh, "刷新项目树(&R)");
  // The working-folder dialog this button opens is not part of the plug-in yet; the folder is
  // typed into the field instead.
  auto* browse = widgets::NewControl<QPushButton>(this, kIdBrowse, "浏览...");
  browse->setEnabled(false);
  auto* folder = widgets::NewControl<QLineEdit>(this, kIdWorkingFolder);
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(folder, 1);
  folderRow->addWidget(browse);
  // The row's field is a layout: the label needs its edit named for its mnemonic.
  auto* folderLabel = new QLabel("工作目录(&F):", this);
  folderLabel->setBuddy(folder);
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  form->addRow("项目(&P):", widgets::NewControl<QLineEdit>(this, kIdProjectName));
  form->addRow(folderLabel, folderRow);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_view, 1);
  layout->addWidget(m_pathLabel);
  layout->addLayout(form);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(refresh);
  buttons->addStretch(1);
  buttons->addWidget(NewOkCancel());
  layout->addLayout(buttons);

  connect(m_view, &QTreeWidget::currentItemChanged, this, [this] { OnSelectionChanged(); });
  connect(refresh, &QPushButton::clicked, this, [this] { OnRefresh(); });
}

CProjectBrowseDlg::~CProjectBrowseDlg() = default;

void CProjectBrowseDlg::OnInitDialog() {
  GetControl<QLineEdit>(kIdWorkingFolder)->setEnabled(m_inputs.workingFolderEditable);
  GetControl<QLineEdit>(kIdProjectName)->setEnabled(m_inputs.newProjectAllowed);
  CopyTree();
}

void CProjectBrowseDlg::CopyTree() {
  // The rows point into the tree: they go before the tree they point into.
  m_view->clear();
  m_tree.Clear();
  if (m_inputs.copyTree) m_inputs.copyTree(m_tree);
  m_view->Reload();
  if (!m_view->currentItem() && m_view->topLevelItemCount() > 0) {
    m_view->topLevelItem(0)->setExpanded(true);
    m_view->setCurrentItem(m_view->topLevelItem(0));
  }
  OnSelectionChanged();
}

void CProjectBrowseDlg::OnSelectionChanged() {
  const std::string path = m_view->SelectedPath();
  m_pathLabel->setText(widgets::FromBytes(path));
  auto* folder = GetControl<QLineEdit>(kIdWorkingFolder);
  // A folder the user typed stays; otherwise the one the model knows for the project is shown.
  if (m_inputs.workingFolderEditable && workingFolder.empty())
    folder->setText(widgets::FromBytes(tvn::GetWorkingFolderOfPath(m_tree, path)));
}

void CProjectBrowseDlg::OnRefresh() {
  if (!m_inputs.refreshTree || !m_inputs.refreshTree()) {
    ui::CurrentPrompts().Message(kRefreshFailedText, ui::MbOk | ui::MbIconError);
    return;
  }
  const std::string selected = m_view->SelectedPath();
  CopyTree();
  if (!selected.empty()) m_view->SelectPath(selected);
}

void CProjectBrowseDlg::DoDataExchange(DataExchange& exchange) {
  exchange.Text(kIdProjectName, projectName);
  exchange.Text(kIdWorkingFolder, workingFolder);
}

void CProjectBrowseDlg::OnOK() {
  selectedPath = m_view->SelectedPath();
  TvnDialog::OnOK();
}
