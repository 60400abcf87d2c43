#include "move_dlg.h"

#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "project_tree_rows.h"
#include "tree_paths.h"

CMoveDlg::CMoveDlg(const tvn::ProjectTree &sourceTree, const std::string &currentProjectPath,
                   QWidget *parent)
    : TvnDialog(kTemplateId, parent),
      m_currentProjectPath(currentProjectPath),
      m_titleText("Move " + currentProjectPath),
      m_treeWidget(widgets::NewControl<QTreeWidget>(this, kIdTarget))
{
    setWindowTitle("移动");
    tvn::CopyProjectTree(sourceTree, m_tree);
    m_treeWidget->setHeaderHidden(true);
    m_treeWidget->setMinimumSize(300, 260);
    auto *label = new QLabel("目标:", this);
    label->setBuddy(m_treeWidget);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_treeWidget);
    layout->addWidget(NewOkCancel());
    connect(m_treeWidget, &QTreeWidget::currentItemChanged, this, [this] { OnSelectionChanged(); });
}

void CMoveDlg::OnInitDialog()
{
    setWindowTitle(widgets::FromBytes(m_titleText));
    FillProjectRows(*m_treeWidget, m_tree, m_images);
    const tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(m_tree, m_currentProjectPath);
    // Moving next to where the item is now is the likely wish: start at the parent.
    if (item && item->Parent())
        item = item->Parent();
    if (QTreeWidgetItem *row = RowOfModelItem(*m_treeWidget, item)) {
        row->setExpanded(true);
        m_treeWidget->setCurrentItem(row);
    }
}

void CMoveDlg::OnSelectionChanged()
{
    if (const tvn::ProjectTreeItem *item = ModelItemOfRow(m_treeWidget->currentItem()))
        m_targetProject = tvn::GetTreeItemPath(item);
}

void CMoveDlg::OnCancel()
{
    m_treeWidget->clear();
    TvnDialog::OnCancel();
}
