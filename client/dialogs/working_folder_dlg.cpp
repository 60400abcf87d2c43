#include "working_folder_dlg.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "local_files.h"
#include "platform/file_attributes.h"
#include "platform/prompts.h"

namespace {

constexpr int kPathRole = Qt::UserRole;

// The sub-folders of a folder by name; links to folders count, as a user may keep work there.
std::vector<std::string> SubFolders(const std::string &folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_directory(ec))
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string JoinFolder(const std::string &parent, const std::string &name)
{
    return parent.back() == '/' ? parent + name : parent + "/" + name;
}

// An item that can be opened gets one empty child until it is.
void AddPlaceholderWhenFolderHasChildren(QTreeWidgetItem *item, const std::string &path)
{
    if (!SubFolders(path).empty())
        new QTreeWidgetItem(item);
}

bool IsPlaceholder(const QTreeWidgetItem *item)
{
    return item->data(0, kPathRole).toString().isEmpty();
}

std::vector<std::string> DefaultRoots()
{
    std::vector<std::string> roots{"/"};
    const std::string home = QDir::homePath().toStdString();
    if (home != "/" && !home.empty())
        roots.push_back(home);
    return roots;
}

}  // namespace

CWorkingFolderDlg::CWorkingFolderDlg(std::string initialFolder, QWidget *parent,
                                     std::vector<std::string> roots)
    : TvnDialog(kTemplateId, parent),
      m_initialFolder(std::move(initialFolder)),
      m_roots(roots.empty() ? DefaultRoots() : std::move(roots))
{
    setWindowTitle("设置工作目录");
    m_name = widgets::NewControl<QLineEdit>(this, kIdName);
    m_name->setText(widgets::FromBytes(m_initialFolder));
    m_drives = widgets::NewControl<QComboBox>(this, kIdDrive);
    for (const std::string &root : m_roots)
        m_drives->addItem(widgets::FromBytes(root));
    m_tree = widgets::NewControl<QTreeWidget>(this, kIdTree);
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumSize(320, 240);

    auto *form = new QFormLayout;
    form->addRow("名称(&N):", m_name);
    form->addRow("磁盘(&D):", m_drives);
    auto *left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(new QLabel("目录(&F):", this));
    left->addWidget(m_tree, 1);
    auto *buttons = NewOkCancel();
    buttons->setOrientation(Qt::Vertical);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(buttons, 0, Qt::AlignTop);

    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) { FillChildren(item); });
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem *item) {
        // Closed items forget their children: the folder may change before it is opened again.
        qDeleteAll(item->takeChildren());
        AddPlaceholderWhenFolderHasChildren(item, item->data(0, kPathRole).toString().toStdString());
    });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { ShowSelectedPath(); });
    connect(m_drives, &QComboBox::activated, this, [this](int index) { ShowRoot(index); });
}

void CWorkingFolderDlg::OnInitDialog()
{
    // The root holding the initial folder: the longest one that is a prefix at a separator.
    int chosen = 0;
    size_t chosenLength = 0;
    for (size_t i = 0; i < m_roots.size(); ++i) {
        const std::string &root = m_roots[i];
        const bool holds = m_initialFolder == root ||
                           (m_initialFolder.compare(0, root.size(), root) == 0 &&
                            (root.back() == '/' || m_initialFolder[root.size()] == '/'));
        if (holds && root.size() > chosenLength) {
            chosen = static_cast<int>(i);
            chosenLength = root.size();
        }
    }
    m_drives->setCurrentIndex(chosen);
    const std::string initial = m_initialFolder;
    ShowRoot(chosen);
    // Without a folder of its own the dialog offers the selected root, as choosing it would.
    if (initial.empty())
        return;
    m_name->setText(widgets::FromBytes(initial));
    if (chosenLength == 0)
        return;
    // Follow the rest of the folder level by level, opening each.
    QTreeWidgetItem *item = m_tree->topLevelItem(0);
    std::string rest = initial.substr(std::min(chosenLength, initial.size()));
    size_t from = 0;
    while (item && from < rest.size()) {
        const size_t slash = rest.find('/', from);
        const std::string level = rest.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        from = slash == std::string::npos ? rest.size() : slash + 1;
        if (level.empty())
            continue;
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; i < item->childCount(); ++i)
            if (item->child(i)->text(0).toStdString() == level)
                next = item->child(i);
        if (!next)
            break;
        next->setExpanded(true);
        m_tree->setCurrentItem(next);
        item = next;
    }
    m_name->setText(widgets::FromBytes(initial));
}

void CWorkingFolderDlg::ShowRoot(int index)
{
    if (index < 0 || index >= static_cast<int>(m_roots.size()))
        return;
    m_tree->clear();
    const std::string &root = m_roots[index];
    auto *item = new QTreeWidgetItem(m_tree, {widgets::FromBytes(root)});
    item->setData(0, kPathRole, widgets::FromBytes(root));
    item->setIcon(0, m_images.Icon(ImageStrip::kProject));
    AddPlaceholderWhenFolderHasChildren(item, root);
    item->setExpanded(true);
    m_tree->setCurrentItem(item);
}

void CWorkingFolderDlg::FillChildren(QTreeWidgetItem *item)
{
    if (item->childCount() > 0 && !IsPlaceholder(item->child(0)))
        return;
    qDeleteAll(item->takeChildren());
    const std::string path = ItemPath(item);
    for (const std::string &name : SubFolders(path)) {
        const std::string childPath = JoinFolder(path, name);
        auto *child = new QTreeWidgetItem(item, {widgets::FromBytes(name)});
        child->setData(0, kPathRole, widgets::FromBytes(childPath));
        child->setIcon(0, m_images.Icon(ImageStrip::kProject));
        AddPlaceholderWhenFolderHasChildren(child, childPath);
    }
}

std::string CWorkingFolderDlg::ItemPath(const QTreeWidgetItem *item)
{
    return item->data(0, kPathRole).toString().toStdString();
}

void CWorkingFolderDlg::ShowSelectedPath()
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    if (item && !IsPlaceholder(item))
        m_name->setText(widgets::FromBytes(ItemPath(item)));
}

void CWorkingFolderDlg::OnOK()
{
    std::string folder = widgets::ToBytes(m_name->text());
    if (folder.empty()) {
        chosenFolder.clear();
        done(kIdOk);
        return;
    }
    // One trailing separator goes; the bare root keeps its slash.
    if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) {
        folder.pop_back();
        m_name->setText(widgets::FromBytes(folder));
    }
    // Paths are built below the working folder: a relative one would depend on the directory
    // the client happened to be started in.
    if (folder.front() != '/') {
        ui::CurrentPrompts().Message(folder + ": 无法创建目录.");
        return;
    }
    if (!platform::IsFolder(folder)) {
        const int answer = ui::CurrentPrompts().Message(folder + ": 目录不存在.  是否创建?",
                                                        ui::MbYesNoCancel);
        if (answer != ui::IdYes)
            return;
        if (!tvn::CreateFolderPath(folder))
            ui::CurrentPrompts().Message(folder + ": 无法创建目录.");
    }
    chosenFolder = folder;
    done(kIdOk);
}
