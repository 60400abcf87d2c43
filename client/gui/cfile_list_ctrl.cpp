#include "cfile_list_ctrl.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QResizeEvent>

#include <unordered_map>

#include "client_settings.h"
#include "dropped_paths.h"
#include "file_entry.h"
#include "local_time.h"
#include "no_case.h"
#include "platform/file_attributes.h"
#include "platform/safe_join.h"
#include "project_node.h"

namespace {

const char *const kTitles[] = {"文件", "用户", "本地日期", "远程日期", "本地版本", "远程版本", "状态"};
constexpr int kMinimumLastColumn = 100;
// The key a column sorts by when it is not its text: times and versions as numbers.
constexpr int kSortKeyRole = Qt::UserRole + 1;

// A row compares by the list's sort column: names, users and status words without regard to
// case, times and versions as numbers.
class FileRow : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant mine = data(column, kSortKeyRole);
        if (mine.isValid()) {
            const qlonglong a = mine.toLongLong();
            const qlonglong b = other.data(column, kSortKeyRole).toLongLong();
            if (a != b)
                return a < b;
        } else {
            const int order = tvn::CompareNoCase(text(column).toStdString(), other.text(column).toStdString());
            if (order != 0)
                return order < 0;
        }
        return tvn::CompareNoCase(text(0).toStdString(), other.text(0).toStdString()) < 0;
    }
};

void SetCell(QTreeWidgetItem *row, int column, const std::string &text)
{
    const QString value = QString::fromStdString(text);
    // Only changed cells are written: a refresh of a long list must not repaint every row.
    if (row->text(column) != value)
        row->setText(column, value);
}

std::string VersionText(int32_t version)
{
    return version > 0 ? std::to_string(version) : std::string();
}

}  // namespace

CFileListCtrl::CFileListCtrl(ClientSettings &settings, QWidget *parent)
    : CListCtrlEx(parent), m_settings(settings)
{
    setObjectName("FileList");
    header()->setMinimumSectionSize(0);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { OnHeaderClicked(column); });
    connect(header(), &QHeaderView::sectionResized, this,
            [this](int column, int oldSize, int newSize) { OnSectionResized(column, oldSize, newSize); });
    SetupColumns();
    // Files and folders from outside are added to the shown project; rows are never dragged.
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
}

bool *CFileListCtrl::VisibilitySetting(int column) const
{
    ClientSettings &s = m_settings;
    switch (column) {
    case kUser: return &s.viewUserColumn;
    case kLocalDate: return &s.viewLocalColumn;
    case kRemoteDate: return &s.viewRemoteColumn;
    case kLocalVersion: return &s.viewLocalVersionColumn;
    case kRemoteVersion: return &s.viewRemoteVersionColumn;
    case kStatus: return &s.viewStatusColumn;
    default: return nullptr;
    }
}

int CFileListCtrl::DefaultWidth(int column) const
{
    const QFontMetrics metrics(font());
    const auto width = [&](const char *text) { return metrics.horizontalAdvance(QString::fromUtf8(text)); };
    switch (column) {
    case kName: return 8 * width("File") + 15;
    case kUser: return 3 * width("User") + 15;
    case kLocalVersion:
    case kRemoteVersion: return width(kTitles[column]) + 15;
    default: return 2 * width(kTitles[column]) + 15;
    }
}

void CFileListCtrl::SetupColumns()
{
    m_applyingWidths = true;
    setColumnCount(kColumnCount);
    QStringList titles;
    for (const char *title : kTitles)
        titles << QString::fromUtf8(title);
    setHeaderLabels(titles);
    for (int column = 0; column < kColumnCount; ++column) {
        const bool *shown = VisibilitySetting(column);
        int width = m_settings.columnWidths[column];
        if (width <= 0)
            width = DefaultWidth(column);
        setColumnWidth(column, shown && !*shown ? 0 : width);
    }
    m_applyingWidths = false;
    const int sortColumn = m_settings.sortColumn >= 0 && m_settings.sortColumn < kColumnCount
                               ? m_settings.sortColumn
                               : 0;
    header()->setSortIndicator(sortColumn, m_settings.reverseSort ? Qt::DescendingOrder : Qt::AscendingOrder);
    StretchLastColumn();
}

void CFileListCtrl::ResizeKeepingSize(int x, int y, int width, int height)
{
    CListCtrlEx::ResizeKeepingSize(x, y, width, height);
    StretchLastColumn();
}

void CFileListCtrl::resizeEvent(QResizeEvent *event)
{
    CListCtrlEx::resizeEvent(event);
    StretchLastColumn();
}

void CFileListCtrl::StretchLastColumn()
{
    if (columnWidth(kStatus) == 0)
        return;
    int others = 0;
    for (int column = 0; column < kStatus; ++column)
        others += columnWidth(column);
    const int rest = viewport()->width() - others;
    m_applyingWidths = true;
    setColumnWidth(kStatus, std::max(rest, kMinimumLastColumn));
    m_applyingWidths = false;
}

void CFileListCtrl::OnHeaderClicked(int column)
{
    if (column == m_settings.sortColumn)
        m_settings.reverseSort = m_settings.reverseSort ? 0 : 1;
    else
        m_settings.sortColumn = column;
    header()->setSortIndicator(m_settings.sortColumn,
                               m_settings.reverseSort ? Qt::DescendingOrder : Qt::AscendingOrder);
    SortRows();
}

void CFileListCtrl::OnSectionResized(int column, int, int newSize)
{
    if (m_applyingWidths || column < 0 || column >= kColumnCount)
        return;
    m_settings.columnWidths[column] = newSize;
    if (bool *shown = VisibilitySetting(column))
        *shown = newSize > 0;
}

void CFileListCtrl::SortRows()
{
    const int column = header()->sortIndicatorSection();
    sortItems(column < 0 ? 0 : column, m_settings.reverseSort ? Qt::DescendingOrder : Qt::AscendingOrder);
}

QTreeWidgetItem *CFileListCtrl::FindRow(const std::string &name) const
{
    const auto found = m_rowsByName.find(tvn::FoldedAscii(name));
    return found == m_rowsByName.end() ? nullptr : found->second;
}

QTreeWidgetItem *CFileListCtrl::AddRow(const std::string &name)
{
    auto *row = new FileRow(this);
    row->setText(kName, QString::fromStdString(name));
    m_rowsByName[tvn::FoldedAscii(name)] = row;
    return row;
}

void CFileListCtrl::DeleteAllRows()
{
    m_rowsByName.clear();
    clear();
}

void CFileListCtrl::FillFromProject(const tvn::ProjectNode &node, const RowContext &context)
{
    setUpdatesEnabled(false);
    std::unordered_map<std::string, QTreeWidgetItem *> stale = std::move(m_rowsByName);
    m_rowsByName.clear();
    for (const auto &entry : node.files) {
        const std::string key = tvn::FoldedAscii(entry->name);
        QTreeWidgetItem *row = nullptr;
        if (const auto found = stale.find(key); found != stale.end()) {
            row = found->second;
            stale.erase(found);
            m_rowsByName[key] = row;
        } else {
            row = AddRow(entry->name);
        }
        UpdateRow(row, *entry, context);
    }
    // Whatever is left names a file the project no longer has.
    for (const auto &gone : stale)
        delete gone.second;
    SortRows();
    setUpdatesEnabled(true);
}

void CFileListCtrl::UpdateEntryRow(const tvn::FileEntry &entry, const RowContext &context)
{
    QTreeWidgetItem *row = FindRow(entry.name);
    if (!row)
        row = AddRow(entry.name);
    UpdateRow(row, entry, context);
}

void CFileListCtrl::UpdateRow(QTreeWidgetItem *row, const tvn::FileEntry &entry, const RowContext &context)
{
    SetCell(row, kUser, entry.checkedOutBy);
    const auto workingCopy = platform::SafeJoin(context.workingFolder, entry.name);
    const std::optional<int64_t> written =
        workingCopy ? platform::GetLastWriteTime(*workingCopy) : std::nullopt;
    const std::string status = tvn::GetStatusText(entry, context.workingFolder, context.userName, context.project);
    const bool missing = status == tvn::status::kMissing;
    SetCell(row, kLocalDate, written && !missing ? tvn::FormatLocalDateTime(*written) : std::string());
    row->setData(kLocalDate, kSortKeyRole, QVariant::fromValue<qlonglong>(written && !missing ? *written : 0));
    SetCell(row, kRemoteDate, entry.serverDate ? tvn::FormatLocalDateTime(*entry.serverDate) : std::string());
    row->setData(kRemoteDate, kSortKeyRole, QVariant::fromValue<qlonglong>(entry.serverDate.value_or(0)));
    SetCell(row, kLocalVersion, missing ? std::string() : VersionText(entry.localVersion));
    row->setData(kLocalVersion, kSortKeyRole, QVariant::fromValue<qlonglong>(missing ? -1 : entry.localVersion));
    SetCell(row, kRemoteVersion, VersionText(entry.serverVersion));
    row->setData(kRemoteVersion, kSortKeyRole, QVariant::fromValue<qlonglong>(entry.serverVersion));
    SetCell(row, kStatus, status);
}

std::vector<std::string> CFileListCtrl::SelectedNames() const
{
    std::vector<std::string> names;
    for (int row : GetSelectedItems())
        names.push_back(topLevelItem(row)->text(kName).toStdString());
    return names;
}

void CFileListCtrl::SelectAllRows()
{
    selectAll();
}

void CFileListCtrl::mousePressEvent(QMouseEvent *event)
{
    if (!m_busy)
        CListCtrlEx::mousePressEvent(event);
}

void CFileListCtrl::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_busy)
        return;
    CListCtrlEx::mouseDoubleClickEvent(event);
    if (onRowDoubleClick)
        onRowDoubleClick();
}

void CFileListCtrl::dragEnterEvent(QDragEnterEvent *event)
{
    AcceptLocalPaths(event);
}

void CFileListCtrl::dragMoveEvent(QDragMoveEvent *event)
{
    AcceptLocalPaths(event);
}

void CFileListCtrl::dropEvent(QDropEvent *event)
{
    if (AcceptLocalPaths(event) && onDropFiles)
        onDropFiles(DroppedLocalPaths(event->mimeData()));
}

void CFileListCtrl::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_L && (event->modifiers() & Qt::ControlModifier)) {
        SelectAllRows();
        return;
    }
    CListCtrlEx::keyReleaseEvent(event);
}
