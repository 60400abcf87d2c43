#include "programs_tab.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data_exchange.h"
#include "dialog_controls.h"
#include "platform/prompts.h"
#include "view_edit_file_dlg.h"

namespace client_options {

CProgramsTab::CProgramsTab(ClientSettings &settings, QWidget *parent)
    : COptionsPage(kTemplateId, "外部程序", settings, parent),
      m_editProgram(settings.editProgram),
      // The stored value means "the configured program is used"; the box says the opposite.
      m_systemDefault(!settings.useDefaultSystemApplicationForEdit),
      m_diffProgram(settings.diffProgram),
      m_projectDiffProgram(settings.projectDiffProgram),
      m_mergeProgram(settings.mergeProgram)
{
    auto *grid = new QGridLayout;
    int row = 0;
    const auto addProgram = [&](const char *label, int editId, int browseId) {
        auto *edit = widgets::NewControl<QLineEdit>(this, editId);
        edit->setMinimumWidth(280);
        auto *browse = widgets::NewControl<QPushButton>(this, browseId, "浏览...");
        auto *text = new QLabel(label, this);
        text->setBuddy(edit);
        grid->addWidget(text, row++, 0, 1, 2);
        grid->addWidget(edit, row, 0);
        grid->addWidget(browse, row++, 1);
        connect(browse, &QPushButton::clicked, this, [this, editId] { Browse(editId); });
    };
    addProgram("文件查看和编辑程序(&V):", kIdEditProgram, kIdBrowseEdit);
    auto *systemDefault = widgets::NewControl<QCheckBox>(this, kIdSystemDefault,
                                                         "为每个文件类型使用系统默认程序(&A)");
    connect(systemDefault, &QCheckBox::toggled, this, &CProgramsTab::EnableEditProgram);
    grid->addWidget(systemDefault, row++, 0, 1, 2);
    addProgram("文件比较程序(&C):", kIdDiffProgram, kIdBrowseDiff);
    addProgram("目录比较程序(&D):", kIdProjectDiffProgram, kIdBrowseProjectDiff);
    addProgram("文件合并程序(&M):", kIdMergeProgram, kIdBrowseMerge);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
}

void CProgramsTab::OnInitDialog()
{
    EnableEditProgram(GetControl<QCheckBox>(kIdSystemDefault)->isChecked());
    WatchForChanges();
}

void CProgramsTab::EnableEditProgram(bool systemDefault)
{
    GetControl<QLineEdit>(kIdEditProgram)->setEnabled(!systemDefault);
    GetControl<QPushButton>(kIdBrowseEdit)->setEnabled(!systemDefault);
}

bool BrowseForProgram(QLineEdit &edit)
{
    ui::FileNameSpec spec;
    spec.mode = ui::FileNameSpec::Mode::Open;
    spec.initialPath = widgets::ToBytes(edit.text());
    spec.filter = kProgramFilter;
    spec.executableFilter = kExecutablesFilterEntry;
    const std::optional<std::string> chosen = ui::CurrentPrompts().FileName(spec);
    if (!chosen)
        return false;
    edit.setText(widgets::FromBytes(*chosen));
    return true;
}

void CProgramsTab::Browse(int editId)
{
    if (BrowseForProgram(*GetControl<QLineEdit>(editId)))
        emit Modified();
}

void CProgramsTab::DoDataExchange(DataExchange &exchange)
{
    exchange.Text(kIdEditProgram, m_editProgram);
    exchange.Check(kIdSystemDefault, m_systemDefault);
    exchange.Text(kIdDiffProgram, m_diffProgram);
    exchange.Text(kIdProjectDiffProgram, m_projectDiffProgram);
    exchange.Text(kIdMergeProgram, m_mergeProgram);
}

void CProgramsTab::OnOK()
{
    m_settings.editProgram = m_editProgram;
    m_settings.useDefaultSystemApplicationForEdit = !m_systemDefault;
    m_settings.diffProgram = m_diffProgram;
    m_settings.projectDiffProgram = m_projectDiffProgram;
    m_settings.mergeProgram = m_mergeProgram;
}

}  // namespace client_options
