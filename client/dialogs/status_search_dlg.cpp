#include "status_search_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "data_exchange.h"
#include "dialog_controls.h"
#include "list_ctrl_ex.h"

namespace {

constexpr char kCheckedOut[] = "签出";
constexpr char kEdited[] = "编辑";
constexpr char kRenegade[] = "Renegade";

bool EqualNoCase(const std::string &a, const std::string &b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

const std::vector<std::string> &CStatusSearchDlg::Statuses()
{
    static const std::vector<std::string> statuses = {kCheckedOut, kEdited, "须合并", "遗失", "新", "Old", kRenegade, "未知"};
    return statuses;
}

CStatusSearchDlg::CStatusSearchDlg(QWidget *parent) : TvnDialog(kTemplateId, parent)
{
    setWindowTitle("状态搜索");
    auto *status = widgets::NewControl<QComboBox>(this, kIdStatus);
    for (const std::string &text : Statuses())
        status->addItem(widgets::FromBytes(text));
    auto *form = new QFormLayout;
    form->addRow("状态:", status);
    form->addRow("用户:", widgets::NewControl<QLineEdit>(this, kIdUser));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(widgets::NewControl<QCheckBox>(this, kIdAllUsers, "所有用户"));
    layout->addWidget(widgets::NewControl<QCheckBox>(this, kIdRefreshFirst, "在搜索前刷新文件列表 (与服务器同步)。"));
    layout->addWidget(widgets::NewControl<QRadioButton>(this, kIdCurrentProject, "搜索当前项目(&C)"));
    layout->addWidget(widgets::NewControl<QRadioButton>(this, kIdWithSubProjects, "搜索当前项目和所有子项目(&S)"));
    layout->addWidget(widgets::NewControl<QRadioButton>(this, kIdAllProjects, "搜索所有项目(&A)"));
    layout->addWidget(NewOkCancel());
    connect(status, &QComboBox::currentIndexChanged, this, &CStatusSearchDlg::UpdateControls);
    connect(GetControl<QCheckBox>(kIdAllUsers), &QCheckBox::toggled, this, &CStatusSearchDlg::UpdateControls);
    GetControl<QRadioButton>(kIdWithSubProjects)->setChecked(true);
    UpdateControls();
}

void CStatusSearchDlg::UpdateControls()
{
    const bool checkedOut = GetControl<QComboBox>(kIdStatus)->currentIndex() == 0;
    GetControl<QCheckBox>(kIdRefreshFirst)->setEnabled(!checkedOut);
    GetControl<QCheckBox>(kIdAllUsers)->setEnabled(checkedOut);
    GetControl<QLineEdit>(kIdUser)->setEnabled(checkedOut && !GetControl<QCheckBox>(kIdAllUsers)->isChecked());
}

void CStatusSearchDlg::DoDataExchange(DataExchange &exchange)
{
    int index = 0;
    const auto &statuses = Statuses();
    const auto found = std::find(statuses.begin(), statuses.end(), status);
    index = found == statuses.end() ? 0 : int(found - statuses.begin());
    exchange.ComboIndex(kIdStatus, index);
    status = statuses[std::clamp(index, 0, int(statuses.size()) - 1)];
    exchange.Text(kIdUser, user);
    exchange.Check(kIdAllUsers, allUsers);
    exchange.Check(kIdRefreshFirst, refreshFirst);
    m_scope = allProjects ? 2 : includeSubProjects ? 1 : 0;
    exchange.Radio({kIdCurrentProject, kIdWithSubProjects, kIdAllProjects}, m_scope);
    allProjects = m_scope == 2;
    includeSubProjects = m_scope >= 1;
}

int CSearchResultsDlg::ImageFor(bool checkedOutSearch, bool hasEntry, bool pinned, bool shared)
{
    if (hasEntry && pinned)
        return ImageStrip::kPinnedFile;
    if (checkedOutSearch)
        return hasEntry && shared ? ImageStrip::kSharedCheckedOutFile : ImageStrip::kCheckedOutFile;
    return hasEntry && shared ? ImageStrip::kSharedFile : ImageStrip::kFile;
}

CSearchResultsDlg::CSearchResultsDlg(Inputs inputs, SearchResultsHost &host, QWidget *parent)
    : TvnDialog(kTemplateId, parent),
      m_host(host),
      m_hits(std::move(inputs.hits)),
      m_userName(std::move(inputs.userName)),
      m_status(std::move(inputs.status)),
      m_checkedOutSearch(EqualNoCase(m_status, kCheckedOut)),
      m_sort(inputs.commands == Commands::MergeOnly ? SharedMergeListSort() : m_ownSort)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(widgets::FromBytes("状态搜索: " + inputs.criteriaText));
    m_list = widgets::NewControl<CListCtrlEx>(this, kIdList);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setMinimumSize(420, 260);
    resize(680, 360);
    if (m_checkedOutSearch) {
        m_list->setHeaderLabels({"File", "User"});
        m_list->setColumnWidth(0, 370);
        m_list->setColumnWidth(1, 80);
    } else {
        m_list->setHeaderLabels({"File"});
        m_list->setColumnWidth(0, 450);
    }
    for (size_t i = 0; i < m_hits.size(); ++i) {
        const Hit &hit = m_hits[i];
        // A file of the root project is "$/name", not "$//name".
        const std::string separator = !hit.project.empty() && hit.project.back() == '/' ? "" : "/";
        auto *item = new QTreeWidgetItem(m_list, {widgets::FromBytes(hit.project + separator + hit.file),
                                                  widgets::FromBytes(hit.user)});
        item->setData(0, Qt::UserRole, int(i));
        m_images.SetRowImage(*item, hit.image);
    }
    Sort(m_sort.column);
    m_list->header()->setSectionsClickable(true);
    connect(m_list->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_sort.descending = column == m_sort.column ? !m_sort.descending : false;
        m_sort.column = column;
        Sort(column);
    });

    using C = SearchResultsHost::RowCommand;
    const struct { int id; const char *text; C command; bool removeRows; } buttons[] = {
        {kIdView, "查看...", C::View, false},          {kIdHiddenMerge, "显示合并...", C::Merge, false},
        {kIdMerge, "显示合并...", C::Merge, false},     {kIdDiff, "显示差异...", C::Diff, false},
        {kIdHistory, "显示历史...", C::History, false}, {kIdUndoCheckOut, "撤销签出", C::UndoCheckOut, true},
        {kIdGet, "获取最近版本...", C::Get, false},      {kIdCheckOut, "签出", C::CheckOut, m_status == kRenegade},
        {kIdCheckIn, "签入...", C::CheckIn, false},  // the rows go once the check-in is confirmed
    };
    auto *column = new QVBoxLayout;
    for (const auto &button : buttons) {
        auto *push = widgets::NewControl<QPushButton>(this, button.id, button.text);
        push->setEnabled(false);
        connect(push, &QPushButton::clicked, this,
                [this, command = button.command, remove = button.removeRows] { Run(command, remove); });
        column->addWidget(push);
    }
    if (inputs.commands == Commands::MergeOnly) {
        for (const auto &button : buttons)
            if (button.id != kIdHiddenMerge)
                GetControl<QPushButton>(button.id)->hide();
    } else {
        GetControl<QPushButton>(kIdHiddenMerge)->hide();
    }
    column->addStretch();
    auto *close = widgets::NewControl<QPushButton>(this, kIdOk, "关闭");
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    column->addWidget(close);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(column);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CSearchResultsDlg::UpdateButtons);
}

CSearchResultsDlg::SortState &CSearchResultsDlg::SharedMergeListSort()
{
    static SortState shared;
    return shared;
}

void CSearchResultsDlg::Sort(int column)
{
    std::vector<QTreeWidgetItem *> items;
    while (m_list->topLevelItemCount() > 0)
        items.push_back(m_list->takeTopLevelItem(0));
    const int other = column == 0 ? 1 : 0;
    std::stable_sort(items.begin(), items.end(), [&](QTreeWidgetItem *a, QTreeWidgetItem *b) {
        int order = a->text(column).compare(b->text(column), Qt::CaseInsensitive);
        if (order == 0)
            order = a->text(other).compare(b->text(other), Qt::CaseInsensitive);
        return m_sort.descending ? order > 0 : order < 0;
    });
    for (QTreeWidgetItem *item : items)
        m_list->addTopLevelItem(item);
}

bool CSearchResultsDlg::IsOwn(int row) const
{
    const Hit &hit = m_hits[m_list->topLevelItem(row)->data(0, Qt::UserRole).toInt()];
    return m_checkedOutSearch ? EqualNoCase(hit.user, m_userName) : m_status == kEdited;
}

void CSearchResultsDlg::UpdateButtons()
{
    const std::vector<int> selected = m_list->GetSelectedItems();
    auto enable = [this](int id, bool on) { GetControl<QPushButton>(id)->setEnabled(on); };
    auto localOf = [this](int row) {
        const Hit &hit = m_hits[m_list->topLevelItem(row)->data(0, Qt::UserRole).toInt()];
        return std::pair{m_host.HasWorkingFolder(hit.project), m_host.LocalFileExists(hit.project, hit.file)};
    };
    for (int id : {kIdView, kIdHiddenMerge, kIdMerge, kIdDiff, kIdHistory, kIdUndoCheckOut, kIdGet, kIdCheckOut,
                   kIdCheckIn})
        enable(id, false);
    if (selected.empty())
        return;
    enable(kIdGet, true);
    if (selected.size() == 1) {
        const bool local = localOf(selected.front()).second;
        const bool own = IsOwn(selected.front());
        enable(kIdView, local);
        enable(kIdDiff, local);
        enable(kIdMerge, local);
        enable(kIdHiddenMerge, local);
        enable(kIdCheckIn, local && own);
        enable(kIdHistory, true);
        enable(kIdUndoCheckOut, own);
        enable(kIdCheckOut, !own);
        return;
    }
    const bool allOwn = std::all_of(selected.begin(), selected.end(), [this](int row) { return IsOwn(row); });
    if (!allOwn) {
        enable(kIdCheckOut, true);
        return;
    }
    enable(kIdUndoCheckOut, true);
    enable(kIdCheckIn, std::all_of(selected.begin(), selected.end(), [&](int row) {
               const auto [hasFolder, exists] = localOf(row);
               return !hasFolder || exists;
           }));
}

std::vector<SearchResultsHost::Row> CSearchResultsDlg::RowsOf(const std::vector<int> &selected) const
{
    std::vector<SearchResultsHost::Row> rows;
    for (int row : selected) {
        const Hit &hit = m_hits[m_list->topLevelItem(row)->data(0, Qt::UserRole).toInt()];
        rows.push_back({hit.project, hit.file});
    }
    return rows;
}

void CSearchResultsDlg::RemoveRows(const std::vector<int> &selected)
{
    for (auto row = selected.rbegin(); row != selected.rend(); ++row)
        delete m_list->takeTopLevelItem(*row);
    UpdateButtons();
}

void CSearchResultsDlg::Run(SearchResultsHost::RowCommand command, bool removeRows)
{
    const std::vector<int> selected = m_list->GetSelectedItems();
    if (m_host.RunRowCommand(command, RowsOf(selected)) && removeRows)
        RemoveRows(selected);
}

void CSearchResultsDlg::CheckInSelected(const std::function<void(const std::vector<SearchResultsHost::Row> &)> &checkIn)
{
    const std::vector<int> selected = m_list->GetSelectedItems();
    checkIn(RowsOf(selected));
    RemoveRows(selected);
}
