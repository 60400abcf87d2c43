#include "add_files_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <sys/stat.h>

#include "add_files_comment_dlg.h"
#include "add_folder_dlg.h"
#include "file_group_filter.h"
#include "no_case.h"
#include "pick_lists.h"
#include "platform/folder_listing.h"
#include "platform/prompts.h"

namespace {

// The one root of the local file system stands for the list of drives.
constexpr char kRootFolder[] = "/";

std::string JoinLocal(const std::string &folder, const std::string &name)
{
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool IsFolder(const std::string &path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A row with an empty placeholder child shows an expand button before it is filled.
bool HasPlaceholder(const QTreeWidgetItem *row)
{
    return row->childCount() == 1 && row->child(0)->text(0).isEmpty();
}

QTreeWidgetItem *NewFolderRow(QTreeWidgetItem *parent, const QString &text, const QIcon &folder)
{
    auto *row = new QTreeWidgetItem(parent, {text});
    row->setIcon(0, folder);
    return row;
}

void AddPlaceholderWhenNeeded(QTreeWidgetItem *row)
{
    if (platform::HasSubFolders(CAddFilesDlg::RowPath(row)))
        new QTreeWidgetItem(row, {QString()});
}

}  // namespace

CAddFilesDlg::CAddFilesDlg(const Inputs &inputs, QWidget *parent)
    : TvnDialog(kTemplateId, parent),
      m_inputs(inputs),
      m_folders(widgets::NewControl<QTreeWidget>(this, kIdFolders)),
      m_drive(widgets::NewControl<QComboBox>(this, kIdDrive)),
      m_fileType(widgets::NewControl<QComboBox>(this, kIdFileType)),
      m_files(widgets::NewControl<QListWidget>(this, kIdFiles)),
      m_toAdd(widgets::NewControl<QListWidget>(this, kIdToAdd))
{
    setWindowTitle("添加文件");
    m_folders->setHeaderHidden(true);
    m_folders->setMinimumSize(200, 240);
    for (QListWidget *list : {m_files, m_toAdd}) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setMinimumSize(170, 240);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    auto *add = widgets::NewControl<QPushButton>(this, kIdAdd, "添加(&A)");
    auto *remove = widgets::NewControl<QPushButton>(this, kIdRemove, "移除(&R)");
    add->setEnabled(false);
    remove->setEnabled(false);

    auto *grid = new QGridLayout(this);
    auto labelled = [&](int column, const char *text, QWidget *control) {
        auto *label = new QLabel(text, this);
        label->setBuddy(control);
        grid->addWidget(label, 0, column);
        grid->addWidget(control, 1, column);
    };
    labelled(0, "文件夹:", m_folders);
    labelled(1, "文件:", m_files);
    labelled(2, "待添加文件:", m_toAdd);
    auto *side = new QVBoxLayout;
    QDialogButtonBox *buttons = NewOkCancel();
    buttons->setOrientation(Qt::Vertical);
    side->addWidget(buttons);
    side->addWidget(add);
    side->addWidget(remove);
    side->addStretch();
    grid->addLayout(side, 1, 3);
    auto *combos = new QGridLayout;
    auto *driveLabel = new QLabel("磁盘(&D):", this);
    driveLabel->setBuddy(m_drive);
    auto *typeLabel = new QLabel("列出文件类型(&L):", this);
    typeLabel->setBuddy(m_fileType);
    combos->addWidget(driveLabel, 0, 0);
    combos->addWidget(m_drive, 0, 1);
    combos->addWidget(typeLabel, 1, 0);
    combos->addWidget(m_fileType, 1, 1);
    grid->addLayout(combos, 2, 0, 1, 2);
    grid->addWidget(widgets::NewControl<QCheckBox>(this, kIdCheckOutAfter, "添加文件后签出(&C)"), 2,
                    2, 1, 2);
    for (int column : {0, 1, 2})
        grid->setColumnStretch(column, 1);
    grid->setRowStretch(1, 1);

    connect(m_drive, &QComboBox::currentIndexChanged, this, [this] { ChooseDrive(); });
    connect(m_fileType, &QComboBox::currentIndexChanged, this, [this] { FillFileList(); });
    connect(m_folders, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *row) { OnExpanded(row); });
    connect(m_folders, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *row) { OnCollapsed(row); });
    connect(m_folders, &QTreeWidget::currentItemChanged, this, [this] { FillFileList(); });
    connect(add, &QPushButton::clicked, this, [this] { AddSelected(); });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveSelected(); });
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this] { AddSelected(); });
    connect(m_toAdd, &QListWidget::itemDoubleClicked, this, [this] { RemoveSelected(); });
    connect(m_files, &QListWidget::itemSelectionChanged, this,
            [this, add] { add->setEnabled(!m_files->selectedItems().isEmpty()); });
    connect(m_toAdd, &QListWidget::itemSelectionChanged, this,
            [this, remove] { remove->setEnabled(!m_toAdd->selectedItems().isEmpty()); });
}

void CAddFilesDlg::OnInitDialog()
{
    for (const std::string &item : FileGroupItems(m_inputs.fileTypes))
        m_fileType->addItem(widgets::FromBytes(item));
    m_fileType->setCurrentIndex(0);
    const QSignalBlocker quiet(m_drive);
    m_drive->addItem(kRootFolder);
    m_drive->setCurrentIndex(0);
    ChooseDrive();
    if (IsFolder(m_inputs.workingFolder))
        SelectFolder(m_inputs.workingFolder);
    setMinimumSize(sizeHint());
}

std::string CAddFilesDlg::RowPath(const QTreeWidgetItem *row)
{
    std::string path;
    for (; row; row = row->parent())
        path = path.empty() ? widgets::ToBytes(row->text(0))
                            : JoinLocal(widgets::ToBytes(row->text(0)), path);
    return path;
}

void CAddFilesDlg::ChooseDrive()
{
    m_folders->clear();
    auto *root = new QTreeWidgetItem(m_folders, {m_drive->currentText()});
    root->setIcon(0, m_images.Icon(ImageStrip::kProject));
    FillRow(root);
    root->setExpanded(true);
    m_folders->setCurrentItem(root);
}

void CAddFilesDlg::FillRow(QTreeWidgetItem *row)
{
    qDeleteAll(row->takeChildren());
    for (const std::string &name : platform::ListFolder(RowPath(row)).folders)
        AddPlaceholderWhenNeeded(NewFolderRow(row, widgets::FromBytes(name), m_images.Icon(ImageStrip::kProject)));
}

void CAddFilesDlg::OnExpanded(QTreeWidgetItem *row)
{
    if (HasPlaceholder(row))
        FillRow(row);
    // A folder without sub-folders does not open.
    if (row->childCount() == 0)
        row->setExpanded(false);
}

void CAddFilesDlg::OnCollapsed(QTreeWidgetItem *row)
{
    // A folder that is not the root gets its children again when opened, so what changed on disk
    // meanwhile shows.
    if (!row->parent())
        return;
    qDeleteAll(row->takeChildren());
    AddPlaceholderWhenNeeded(row);
}

void CAddFilesDlg::SelectFolder(const std::string &path)
{
    QTreeWidgetItem *row = m_folders->topLevelItem(0);
    size_t start = 1;
    while (row && start < path.size()) {
        const size_t slash = path.find('/', start);
        const QString name = widgets::FromBytes(path.substr(start, slash - start));
        start = slash == std::string::npos ? path.size() : slash + 1;
        if (name.isEmpty())
            continue;
        row->setExpanded(true);
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; i < row->childCount() && !next; ++i)
            if (row->child(i)->text(0) == name)
                next = row->child(i);
        row = next;
    }
    if (row) {
        row->setExpanded(true);
        m_folders->setCurrentItem(row);
        m_folders->scrollToItem(row);
    }
}

std::string CAddFilesDlg::CurrentFolder() const { return RowPath(m_folders->currentItem()); }

void CAddFilesDlg::FillFileList()
{
    m_files->clear();
    if (!m_folders->currentItem())
        return;
    const std::vector<std::string> patterns = FilterPatterns(widgets::ToBytes(m_fileType->currentText()));
    auto named = [](const std::vector<std::string> &names, const std::string &name) {
        for (const std::string &other : names)
            if (tvn::EqualsNoCase(other, name))
                return true;
        return false;
    };
    std::vector<std::string> chosen;
    for (int i = 0; i < m_toAdd->count(); ++i)
        chosen.push_back(widgets::ToBytes(m_toAdd->item(i)->text()));
    for (const std::string &name : platform::ListFolder(CurrentFolder()).files)
        if (MatchesFilter(name, patterns) && !named(chosen, name) &&
            !named(m_inputs.projectFiles, name))
            m_files->addItem(widgets::FromBytes(name));
}

void CAddFilesDlg::AddSelected()
{
    pick_lists::PickSelected(*m_files, *m_toAdd, widgets::FromBytes(CurrentFolder()));
    GetControl<QWidget>(kIdAdd)->setEnabled(false);
}

void CAddFilesDlg::RemoveSelected()
{
    pick_lists::UnpickSelected(*m_toAdd, *m_files, widgets::FromBytes(CurrentFolder()));
    GetControl<QWidget>(kIdRemove)->setEnabled(false);
}

void CAddFilesDlg::OnOK()
{
    checkOutAfterAdding = GetControl<QCheckBox>(kIdCheckOutAfter)->isChecked();
    if (m_toAdd->count() == 0 ? ChooseFolderInstead() : ChooseFiles())
        done(kIdOk);
}

bool CAddFilesDlg::ChooseFolderInstead()
{
    const std::string folder = CurrentFolder();
    CAddFolderDlg prompt(folder, this);
    if (ui::CurrentPrompts().RunModal(prompt) != ui::IdOk)
        return false;
    comment = prompt.comment;
    recursive = prompt.recursive;
    folderPath = folder;
    files.clear();
    return true;
}

bool CAddFilesDlg::ChooseFiles()
{
    CAddFilesCommentDlg prompt(this);
    if (ui::CurrentPrompts().RunModal(prompt) != ui::IdOk)
        return false;
    comment = prompt.comment;
    files.clear();
    for (int i = 0; i < m_toAdd->count(); ++i)
        files.push_back(JoinLocal(widgets::ToBytes(pick_lists::OriginOf(*m_toAdd, i)),
                                  widgets::ToBytes(m_toAdd->item(i)->text())));
    return true;
}
