#include "bug_dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "data_exchange.h"
#include "dialog_controls.h"
#include "list_ctrl_ex.h"
#include "platform/prompts.h"

namespace {

constexpr char kAllProjects[] = "All Projects";
constexpr char kAllMilestones[] = "All Milestones";
constexpr char kNoMilestone[] = "(None)";

}  // namespace

CBugsDlg::CBugsDlg(const std::vector<tvn::BugRecord> &bugs, QWidget *parent)
    : TvnDialog(kTemplateId, parent), m_bugs(bugs)
{
    setWindowTitle("打开缺陷");
    for (const tvn::BugRecord &bug : m_bugs) {
        auto project = std::find_if(m_filters.begin(), m_filters.end(),
                                    [&](const ProjectFilter &filter) { return filter.name == bug.project; });
        if (project == m_filters.end())
            project = m_filters.insert(m_filters.end(), ProjectFilter{bug.project, {}});
        std::vector<std::string> &milestones = project->milestones;
        if (bug.milestone != kNoMilestone &&
            std::find(milestones.begin(), milestones.end(), bug.milestone) == milestones.end())
            milestones.push_back(bug.milestone);
    }
    m_list = widgets::NewControl<CListCtrlEx>(this, kIdList);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHeaderLabels({"Bug ID", "Description"});
    m_list->setColumnWidth(0, 85);
    m_list->setColumnWidth(1, 325);
    m_list->setMinimumWidth(430);
    m_project = widgets::NewControl<QComboBox>(this, kIdProject);
    m_milestone = widgets::NewControl<QComboBox>(this, kIdMilestone);
    m_milestone->setEditable(true);
    m_details = widgets::NewControl<QPushButton>(this, kIdDetails, "明细");
    m_details->setEnabled(false);

    auto *filters = new QGroupBox("过滤缺陷");
    auto *form = new QFormLayout(filters);
    form->addRow("项目(&P):", m_project);
    form->addRow("里程碑(&S):", m_milestone);
    auto *buttons = NewOkCancel();
    buttons->addButton(m_details, QDialogButtonBox::ActionRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(filters);
    layout->addWidget(buttons);

    m_project->addItem(kAllProjects);
    for (const ProjectFilter &filter : m_filters)
        m_project->addItem(widgets::FromBytes(filter.name));
    connect(m_project, &QComboBox::currentIndexChanged, this, &CBugsDlg::OnProjectChanged);
    connect(m_milestone, &QComboBox::currentIndexChanged, this, &CBugsDlg::RefillList);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_details->setEnabled(m_list->GetSelectedItems().size() == 1); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CBugsDlg::OnDetails);
    connect(m_details, &QPushButton::clicked, this, &CBugsDlg::OnDetails);
    OnProjectChanged();
}

void CBugsDlg::OnProjectChanged()
{
    const QSignalBlocker quiet(m_milestone);
    m_milestone->clear();
    m_milestone->addItem(kAllMilestones);
    const int project = m_project->currentIndex() - 1;
    if (project >= 0)
        for (const std::string &milestone : m_filters[project].milestones)
            m_milestone->addItem(widgets::FromBytes(milestone));
    m_milestone->setCurrentIndex(0);
    RefillList();
}

void CBugsDlg::RefillList()
{
    m_list->clear();
    const int project = m_project->currentIndex() - 1;
    const int milestone = m_milestone->currentIndex() - 1;
    for (const tvn::BugRecord &bug : m_bugs) {
        if (project >= 0) {
            const ProjectFilter &filter = m_filters[project];
            if (bug.project != filter.name)
                continue;
            if (milestone >= 0 && bug.milestone != filter.milestones[milestone])
                continue;
        }
        new QTreeWidgetItem(m_list, {widgets::FromBytes(bug.id), widgets::FromBytes(bug.description)});
    }
    m_details->setEnabled(false);
}

void CBugsDlg::OnDetails()
{
    const std::vector<int> selected = m_list->GetSelectedItems();
    if (selected.size() != 1)
        return;
    const std::string id = widgets::ToBytes(m_list->topLevelItem(selected.front())->text(0));
    for (const tvn::BugRecord &bug : m_bugs) {
        if (bug.id == id) {
            CBugDetailsDlg details(bug, this);
            ui::CurrentPrompts().RunModal(details);
            return;
        }
    }
}

void CBugsDlg::OnOK()
{
    chosenIds.clear();
    for (QTreeWidgetItem *item : m_list->selectedItems())
        chosenIds.push_back(widgets::ToBytes(item->text(0)));
    TvnDialog::OnOK();
}

CBugDetailsDlg::CBugDetailsDlg(const tvn::BugRecord &bug, QWidget *parent) : TvnDialog(kTemplateId, parent)
{
    setWindowTitle("缺陷详细信息");
    const struct { int id; const char *label; const std::string &value; } fields[] = {
        {1212, "说明(&D):", bug.description},   {1213, "详细信息(&I):", bug.details},
        {1214, "创建于(&C):", bug.created},     {1215, "上次修改时间(&M):", bug.lastModified},
        {1216, "时间评估(&E):", bug.timeEstimate}, {1217, "优先级(&O):", bug.priority},
        {1218, "受托人(&A):", bug.assignee},    {1219, "报告人(&R):", bug.reporter},
        {1220, "里程碑(&S):", bug.milestone},   {1221, "类型(&T):", bug.type},
        {1222, "类别(&Y):", bug.category},      {1223, "平台(&P):", bug.platform},
        {1224, "版本:", bug.version},
    };
    auto *form = new QFormLayout;
    for (const auto &field : fields) {
        auto *edit = widgets::NewControl<QLineEdit>(this, field.id, widgets::FromBytes(field.value));
        edit->setReadOnly(true);
        edit->setMinimumWidth(320);
        form->addRow(field.label, edit);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(NewOkOnly("确定"));
}

CBugTrackingLoginDlg::CBugTrackingLoginDlg(QWidget *parent) : TvnDialog(kTemplateId, parent)
{
    setWindowTitle("缺陷跟踪登录");
    auto *user = widgets::NewControl<QLineEdit>(this, kIdUserName);
    auto *secret = widgets::NewControl<QLineEdit>(this, kIdPassword);
    secret->setEchoMode(QLineEdit::Password);
    auto *form = new QFormLayout;
    form->addRow("用户名(&U):", user);
    form->addRow("密码(&P):", secret);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(NewOkCancel({"登录", "取消"}));
}

void CBugTrackingLoginDlg::DoDataExchange(DataExchange &exchange)
{
    exchange.Text(kIdUserName, userName);
    exchange.Text(kIdPassword, password);
}
