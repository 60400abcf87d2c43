#include "file_types_tab.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "add_file_group_dlg.h"
#include "dialog_controls.h"
#include "no_case.h"
#include "platform/prompts.h"

namespace client_options {

CFileTypesTab::CFileTypesTab(ClientSettings &settings, QWidget *parent)
    : COptionsPage(kTemplateId, "文件类型", settings, parent),
      m_groups(ParseFileTypes(settings.fileTypes)),
      m_list(widgets::NewControl<QListWidget>(this, kIdGroups))
{
    auto *add = widgets::NewControl<QPushButton>(this, kIdAdd, "添加(&D)...");
    auto *remove = widgets::NewControl<QPushButton>(this, kIdDelete, "删除(&E)");
    auto *patterns = widgets::NewControl<QLineEdit>(this, kIdPatterns);
    auto *groupsLabel = new QLabel("文件组(&G):", this);
    groupsLabel->setBuddy(m_list);
    auto *patternsLabel = new QLabel("包含在此组的文件类型(&T):", this);
    patternsLabel->setBuddy(patterns);
    auto *grid = new QGridLayout(this);
    grid->addWidget(groupsLabel, 0, 0);
    grid->addWidget(m_list, 1, 0, 3, 1);
    grid->addWidget(add, 1, 1);
    grid->addWidget(remove, 2, 1);
    grid->addWidget(patternsLabel, 4, 0, 1, 2);
    grid->addWidget(patterns, 5, 0, 1, 2);
    connect(m_list, &QListWidget::currentRowChanged, this, &CFileTypesTab::OnGroupChosen);
    connect(add, &QPushButton::clicked, this, &CFileTypesTab::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CFileTypesTab::OnDelete);
}

void CFileTypesTab::OnInitDialog()
{
    const QSignalBlocker quiet(m_list);
    for (const FileGroup &group : m_groups)
        m_list->addItem(widgets::FromBytes(group.name));
    GetControl<QPushButton>(kIdDelete)->setEnabled(false);
    WatchForChanges();
}

void CFileTypesTab::KeepShownPatterns()
{
    if (m_current >= 0 && m_current < static_cast<int>(m_groups.size()))
        m_groups[m_current].patterns = widgets::ToBytes(GetControl<QLineEdit>(kIdPatterns)->text());
}

void CFileTypesTab::OnGroupChosen(int row)
{
    KeepShownPatterns();
    m_current = row;
    if (row < 0 || row >= static_cast<int>(m_groups.size()))
        return;
    GetControl<QLineEdit>(kIdPatterns)->setText(widgets::FromBytes(m_groups[row].patterns));
    GetControl<QPushButton>(kIdDelete)->setEnabled(true);
}

void CFileTypesTab::OnAdd()
{
    CAddFileGroupDlg dialog(this);
    if (ui::CurrentPrompts().RunModal(dialog) == ui::IdOk && !dialog.name.empty()) {
        const bool known = std::any_of(m_groups.begin(), m_groups.end(), [&](const FileGroup &g) {
            return tvn::EqualsNoCase(g.name, dialog.name);
        });
        if (!known) {
            m_groups.push_back({dialog.name, std::string()});
            m_list->addItem(widgets::FromBytes(dialog.name));
            m_list->setCurrentRow(m_list->count() - 1);
            emit Modified();
        }
    }
    GetControl<QPushButton>(kIdDelete)->setEnabled(true);
}

void CFileTypesTab::OnDelete()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= static_cast<int>(m_groups.size()))
        return;
    {
        // No group is current afterwards: the selection change must not save into another.
        const QSignalBlocker quiet(m_list);
        m_groups.erase(m_groups.begin() + row);
        delete m_list->takeItem(row);
        m_list->setCurrentRow(-1);
    }
    m_current = -1;
    GetControl<QLineEdit>(kIdPatterns)->clear();
    GetControl<QPushButton>(kIdDelete)->setEnabled(m_list->count() > 0);
    emit Modified();
}

void CFileTypesTab::OnOK()
{
    KeepShownPatterns();
    m_settings.fileTypes = FormatFileTypes(m_groups);
}

}  // namespace client_options
