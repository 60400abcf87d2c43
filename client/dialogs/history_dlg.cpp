#include "history_dlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialog_controls.h"
#include "history_report.h"
#include "list_ctrl_ex.h"
#include "local_time.h"
#include "platform/prompts.h"

namespace {

constexpr char kPinText[] = "钉住(&P)";
constexpr char kUnpinText[] = "解钉";

void Message(const std::string &text)
{
    ui::CurrentPrompts().Message(text, ui::MbOk);
}

std::string ShownDate(const std::string &text)
{
    const tvn::TimeValue time = tvn::ParseDateText(text);
    return time ? tvn::FormatLocalDateTime(*time) : text;
}

// Every CR becomes CR LF so that the edit box breaks the lines there.
std::string WithLineBreaks(const std::string &text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        result += text[i];
        if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))
            result += '\n';
    }
    return result;
}

}  // namespace

CHistoryDlg::CHistoryDlg(Inputs inputs, HistoryDlgHost &host, QWidget *parent)
    : TvnDialog(kTemplateId, parent),
      m_host(host),
      m_project(std::move(inputs.project)),
      m_file(std::move(inputs.file)),
      m_rows(std::move(inputs.rows)),
      m_pinnedVersion(inputs.pinnedVersion)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(widgets::FromBytes("历史 " + (IsFileHistory() ? m_file : m_project)));
    m_list = widgets::NewControl<CListCtrlEx>(this, kIdList);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setRootIsDecorated(false);
    m_list->setMinimumSize(420, 220);
    resize(820, 320);

    auto *close = widgets::NewControl<QPushButton>(this, kIdCancel, "关闭(&C)");
    close->setDefault(true);
    struct Button { int id; const char *text; void (CHistoryDlg::*handler)(); };
    const Button buttons[] = {{kIdDetails, "详细(&T)", &CHistoryDlg::OnDetails},
                              {kIdGet, "获取(&G)", &CHistoryDlg::OnGet},
                              {kIdDiff, "差异(&F)", &CHistoryDlg::OnDiff},
                              {kIdPin, kPinText, &CHistoryDlg::OnPin},
                              {kIdReport, "报告(&R)", &CHistoryDlg::OnReport}};
    auto *column = new QVBoxLayout;
    column->addWidget(close);
    for (const Button &button : buttons) {
        auto *push = widgets::NewControl<QPushButton>(this, button.id, button.text);
        push->setEnabled(button.id == kIdReport);
        connect(push, &QPushButton::clicked, this, button.handler);
        column->addWidget(push);
    }
    column->addStretch();
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    m_pin = GetControl<QPushButton>(kIdPin);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(column);

    if (IsFileHistory()) {
        SetColumns({{"Version", 50}, {"User", 70}, {"Date", 130}, {"Action", 250}, {"Comment", 300}});
        if (inputs.supportsPinStatus) {
            m_pin->setText(m_pinnedVersion > 0 ? kUnpinText : kPinText);
            m_pin->setEnabled(m_pinnedVersion > 0);
        } else {
            m_pin->hide();
        }
    } else {
        SetColumns({{"Name", 120}, {"User", 50}, {"Date", 130}, {"Action", 250}});
        GetControl<QPushButton>(kIdDiff)->hide();
        m_pin->hide();
    }
    FillList();
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CHistoryDlg::UpdateButtons);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CHistoryDlg::OnDetails);
}

void CHistoryDlg::SetColumns(std::initializer_list<std::pair<const char *, int>> columns)
{
    QStringList titles;
    for (const auto &column : columns)
        titles << column.first;
    m_list->setHeaderLabels(titles);
    int index = 0;
    for (const auto &column : columns)
        m_list->setColumnWidth(index++, column.second);
}

void CHistoryDlg::FillList()
{
    for (const tvn::HistoryRow &row : m_rows) {
        QStringList cells{widgets::FromBytes(row.versionOrName), widgets::FromBytes(row.user),
                          widgets::FromBytes(ShownDate(row.dateText)), widgets::FromBytes(row.action)};
        if (IsFileHistory())
            cells << widgets::FromBytes(tvn::OneLineComment(tvn::ShownComment(row)));
        auto *item = new QTreeWidgetItem(m_list, cells);
        int image = kImagePlain;
        if (IsFileHistory() && m_pinnedVersion > 0 && row.versionOrName == std::to_string(m_pinnedVersion))
            image = kImagePinned;
        if (!row.label.empty())
            image = kImageLabel;
        m_images.SetRowImage(*item, image);
    }
}

void CHistoryDlg::MarkPinnedVersion(int version)
{
    const std::string wanted = std::to_string(version > 0 ? version : m_pinnedVersion);
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_list->topLevelItem(i);
        if (widgets::ToBytes(item->text(0)) == wanted)
            m_images.SetRowImage(*item, version > 0 ? kImagePinned : kImagePlain);
    }
    m_pin->setText(version > 0 ? kUnpinText : kPinText);
    m_pinnedVersion = version;
    UpdateButtons();
}

void CHistoryDlg::UpdateButtons()
{
    const std::vector<int> selected = m_list->GetSelectedItems();
    const bool one = selected.size() == 1;
    auto enable = [this](int id, bool on) { GetControl<QPushButton>(id)->setEnabled(on); };
    enable(kIdDetails, one);
    if (IsFileHistory()) {
        enable(kIdGet, one);
        enable(kIdDiff, one || selected.size() == 2);
        enable(kIdPin, one ? m_pinnedVersion != 0 : m_pinnedVersion > 0);
        return;
    }
    const std::string &name = one ? m_rows[selected.front()].versionOrName : std::string();
    enable(kIdGet, one && !name.empty() && m_host.ProjectExists(ItemPath(m_project, name)));
}

std::string CHistoryDlg::VersionFrom(int row) const
{
    for (int i = row; i >= 0 && i < int(m_rows.size()); ++i)
        if (!m_rows[i].versionOrName.empty())
            return m_rows[i].versionOrName;
    return {};
}

std::string CHistoryDlg::ItemPath(const std::string &project, const std::string &name)
{
    if (name.empty() || name.rfind("$/", 0) == 0)
        return project;
    const bool slash = (!project.empty() && project.back() == '/') || name.front() == '/';
    return project + (slash ? "" : "/") + name;
}

void CHistoryDlg::OnDetails()
{
    const std::vector<int> selected = m_list->GetSelectedItems();
    if (selected.size() != 1)
        return;
    const tvn::HistoryRow &row = m_rows[selected.front()];
    CHistoryDetailsDlg details(row.label, row.action, tvn::ShownComment(row), this);
    ui::CurrentPrompts().RunModal(details);
}

void CHistoryDlg::OnGet()
{
    const int first = m_list->GetFirstSelected();
    if (first < 0)
        return;
    if (IsFileHistory()) {
        m_host.GetFileVersion(m_project, m_file, VersionFrom(first));
        return;
    }
    m_host.GetByLabel(ItemPath(m_project, m_rows[first].versionOrName), m_rows[first].label);
}

void CHistoryDlg::OnPin()
{
    const int first = m_list->GetFirstSelected();
    if (m_pinnedVersion > 0)
        m_host.SetPin(m_project, m_file, "");
    else if (first >= 0)
        m_host.SetPin(m_project, m_file, VersionFrom(first));
}

void CHistoryDlg::OnDiff()
{
    const std::vector<int> selected = m_list->GetSelectedItems();
    if (selected.empty())
        return;
    const std::string first = VersionFrom(selected[0]);
    const std::string second = selected.size() == 2 ? VersionFrom(selected[1]) : std::string();
    if (selected.size() == 2 && first == second) {
        Message("文件相同");
        return;
    }
    m_host.CompareVersions(m_project, m_file, first, second);
}

void CHistoryDlg::OnReport()
{
    const size_t slash = m_project.rfind('/');
    const std::string lastName = slash == std::string::npos ? m_project : m_project.substr(slash + 1);
    ui::FileNameSpec spec;
    spec.mode = ui::FileNameSpec::Mode::Save;
    spec.initialPath = lastName + "_report.csv";
    spec.filter = "Comma Separated (*.csv);;HTML (*.html);;Tab Separated (*.txt)";
    const std::optional<std::string> path = ui::CurrentPrompts().FileName(spec);
    if (!path)
        return;
    tvn::ReportTable table;
    for (int column = 0; column < m_list->columnCount(); ++column)
        table.titles.push_back(widgets::ToBytes(m_list->headerItem()->text(column)));
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < m_list->columnCount(); ++column)
            cells.push_back(widgets::ToBytes(m_list->topLevelItem(row)->text(column)));
        table.rows.push_back(std::move(cells));
    }
    std::string message;
    if (!tvn::WriteHistoryReport(*path, table, &message))
        Message(message);
}

CHistoryDetailsDlg::CHistoryDetailsDlg(const std::string &label, const std::string &action,
                                       const std::string &comment, QWidget *parent)
    : TvnDialog(kTemplateId, parent)
{
    setWindowTitle("明细");
    auto *commentEdit = widgets::NewControl<QPlainTextEdit>(this, kIdComment);
    commentEdit->setReadOnly(true);
    commentEdit->setPlainText(widgets::FromBytes(WithLineBreaks(comment)));
    auto *labelEdit = widgets::NewControl<QLineEdit>(this, kIdLabel, widgets::FromBytes(label));
    auto *actionEdit = widgets::NewControl<QLineEdit>(this, kIdAction, widgets::FromBytes(action));
    labelEdit->setReadOnly(true);
    actionEdit->setReadOnly(true);
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel("标签:"), 0, 0);
    grid->addWidget(labelEdit, 0, 1);
    grid->addWidget(new QLabel("操作:"), 1, 0);
    grid->addWidget(actionEdit, 1, 1);
    grid->addWidget(new QLabel("注释:"), 2, 0, Qt::AlignTop);
    grid->addWidget(commentEdit, 2, 1);
    grid->addWidget(NewOkOnly("确定"), 3, 0, 1, 2);
}
