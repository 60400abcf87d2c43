#include "share_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "create_project_dlg.h"
#include "file_group_filter.h"
#include "file_list_body.h"
#include "pick_lists.h"
#include "platform/prompts.h"
#include "project_tree_rows.h"
#include "server_path_relation.h"
#include "tree_paths.h"
#include "wire_codes.h"
#include "wire_header_names.h"
#include "wire_message.h"

namespace {

const char *const kFileTypes[] = {"所有文件 (*.*)", "C++ (*.cpp; *.c; *.h)", "Java (*.java)",
                                  "HTML (*.html; *.htm)"};

std::string LastPathPart(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::unique_ptr<WireMessage> NewShareRequest(wire::RequestCode code, const std::string &project,
                                             const std::string &file, const std::string &target)
{
    auto request = std::make_unique<WireMessage>();
    request->code = code;
    request->AddHeader(wire::hdr::Project, project);
    request->AddHeader(wire::hdr::File, file);
    request->AddHeader("Share-Project", target);
    request->AddHeader("Send-Checkout-Project", "");
    return request;
}

}  // namespace

CShareDlg::CShareDlg(ShareDlgHost &host, const tvn::ProjectTree &sourceTree, const Inputs &inputs,
                     QWidget *parent)
    : TvnDialog(kTemplateId, parent),
      m_host(host),
      m_inputs(inputs),
      m_projects(widgets::NewControl<QTreeWidget>(this, kIdProjects)),
      m_fileType(widgets::NewControl<QComboBox>(this, kIdFileType)),
      m_files(widgets::NewControl<QListWidget>(this, kIdFiles)),
      m_toShare(widgets::NewControl<QListWidget>(this, kIdToShare))
{
    setModal(false);
    tvn::CopyProjectTree(sourceTree, m_tree);
    m_projects->setHeaderHidden(true);
    m_fileType->setEditable(true);
    for (const char *type : kFileTypes)
        m_fileType->addItem(type);
    for (QListWidget *list : {m_files, m_toShare}) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setMinimumSize(180, 200);
    }
    m_projects->setMinimumSize(200, 200);
    auto *add = widgets::NewControl<QPushButton>(this, kIdAdd, "添加(&A)");
    auto *remove = widgets::NewControl<QPushButton>(this, kIdRemove, "移除(&R)");
    add->setEnabled(false);
    remove->setEnabled(false);
    auto *moveButtons = new QVBoxLayout;
    moveButtons->addStretch();
    moveButtons->addWidget(add);
    moveButtons->addWidget(remove);
    moveButtons->addStretch();

    QDialogButtonBox *buttons = NewOkCancel();
    // Cancel is the default: Enter in the lists must not share by accident.
    findChild<QPushButton *>(widgets::ControlName(kIdOk))->setDefault(false);
    findChild<QPushButton *>(widgets::ControlName(kIdCancel))->setDefault(true);

    auto *grid = new QGridLayout(this);
    auto addLabelled = [&](int column, const char *text, QWidget *control) {
        auto *label = new QLabel(text, this);
        label->setBuddy(control);
        grid->addWidget(label, 0, column);
        grid->addWidget(control, 1, column);
    };
    addLabelled(0, "项目(&P):", m_projects);
    addLabelled(1, "文件(&F):", m_files);
    grid->addLayout(moveButtons, 1, 2);
    addLabelled(3, "待分享文件(&S):", m_toShare);
    auto *typeLabel = new QLabel("列出文件类型(&T):", this);
    typeLabel->setBuddy(m_fileType);
    grid->addWidget(typeLabel, 2, 0);
    grid->addWidget(m_fileType, 2, 1);
    grid->addWidget(widgets::NewControl<QCheckBox>(this, kIdBranchAfterShare, "分享后分支"), 2, 3);
    grid->addWidget(widgets::NewControl<QCheckBox>(this, kIdRecursive, "递归"), 3, 3);
    grid->addWidget(buttons, 4, 0, 1, 4);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    connect(m_projects, &QTreeWidget::currentItemChanged, this, [this] { OnProjectSelected(); });
    connect(m_fileType, &QComboBox::currentTextChanged, this, [this] { FillFileList(); });
    connect(add, &QPushButton::clicked, this, [this] { AddSelected(); });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveSelected(); });
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this] { AddSelected(); });
    connect(m_toShare, &QListWidget::itemDoubleClicked, this, [this] { RemoveSelected(); });
    connect(m_files, &QListWidget::itemSelectionChanged, this,
            [this, add] { add->setEnabled(!m_files->selectedItems().isEmpty()); });
    connect(m_toShare, &QListWidget::itemSelectionChanged, this,
            [this, remove] { remove->setEnabled(!m_toShare->selectedItems().isEmpty()); });
}

void CShareDlg::OnInitDialog()
{
    setWindowTitle(widgets::FromBytes("Share with " + m_inputs.targetPath));
    m_fileType->setCurrentIndex(0);
    GetControl<QWidget>(kIdBranchAfterShare)->setEnabled(m_inputs.extendedBuild);
    FillProjectRows(*m_projects, m_tree, m_images);
    const tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(m_tree, m_inputs.targetPath);
    if (item && item->Parent())
        item = item->Parent();
    if (QTreeWidgetItem *row = RowOfModelItem(*m_projects, item)) {
        row->setExpanded(true);
        m_projects->setCurrentItem(row);
    }
    setMinimumSize(sizeHint());
}

std::string CShareDlg::SelectedProjectPath() const { return tvn::GetTreeItemPath(m_selected); }

void CShareDlg::OnProjectSelected()
{
    m_selected = ModelItemOfRow(m_projects->currentItem());
    if (!m_selected)
        return;
    if (m_selected->Node().listingLoaded)
        FillFileList();
    else {
        m_files->clear();
        m_host.RequestProjectListing(SelectedProjectPath());
    }
}

void CShareDlg::OnProjectListing(const WireMessage &reply, const WireMessage &request)
{
    const std::string *project = request.GetHeader(wire::hdr::Project);
    tvn::ProjectTreeItem *item = project ? tvn::FindTreeItemByPath(m_tree, *project) : nullptr;
    if (!item)
        return;
    tvn::ProjectNode &node = item->Node();
    if (reply.code == wire::FileList) {
        tvn::FileListOptions options;
        // Which lines the body holds is what the reply says it holds: the request never carries
        // "Pin-Status", and a body read with the wrong layout would be refused as a whole.
        options.pinStatus = reply.GetHeader("Pin-Status") != nullptr;
        options.checksums = reply.GetHeader("Send-Checksum") != nullptr;
        options.shareInfo = request.GetHeader("Send Share Info") != nullptr;
        options.ignoreRemoteDates = request.GetHeader("Ignore-Remote-Dates") != nullptr;
        // No working folder: the dialog only shows names, it never compares local copies.
        tvn::ParseFileListBody(node, reply.Body(), std::string(), options);
    } else {
        node.files.clear();
    }
    node.listingLoaded = true;
    if (item == m_selected)
        FillFileList();
}

void CShareDlg::FillFileList()
{
    m_files->clear();
    GetControl<QWidget>(kIdAdd)->setEnabled(false);
    if (!m_selected)
        return;
    const std::vector<std::string> patterns =
        FilterPatterns(widgets::ToBytes(m_fileType->currentText()));
    const tvn::ProjectNode *target = tvn::FindProjectNode(m_tree, m_inputs.targetPath);
    for (const auto &file : m_selected->Node().files) {
        const QString name = widgets::FromBytes(file->name);
        if (!MatchesFilter(file->name, patterns) ||
            !m_toShare->findItems(name, Qt::MatchFixedString | Qt::MatchCaseSensitive).isEmpty() ||
            (target && target->FindFile(file->name)))
            continue;
        m_files->addItem(name);
    }
}

void CShareDlg::AddSelected()
{
    pick_lists::PickSelected(*m_files, *m_toShare, widgets::FromBytes(SelectedProjectPath()));
    GetControl<QWidget>(kIdAdd)->setEnabled(false);
    GetControl<QWidget>(kIdRecursive)->setEnabled(false);
}

void CShareDlg::RemoveSelected()
{
    pick_lists::UnpickSelected(*m_toShare, *m_files, widgets::FromBytes(SelectedProjectPath()));
    GetControl<QWidget>(kIdRemove)->setEnabled(false);
    if (m_toShare->count() == 0)
        GetControl<QWidget>(kIdRecursive)->setEnabled(true);
}

void CShareDlg::OnOK()
{
    const bool branch = GetControl<QCheckBox>(kIdBranchAfterShare)->isChecked();
    const bool recursive = GetControl<QCheckBox>(kIdRecursive)->isChecked();
    if (m_toShare->count() == 0) {
        if (!ShareSelectedProject(recursive, branch))
            return;
    } else {
        for (int i = 0; i < m_toShare->count(); ++i) {
            const QListWidgetItem *row = m_toShare->item(i);
            auto request = NewShareRequest(
                wire::ShareFile, widgets::ToBytes(pick_lists::OriginOf(*m_toShare, i)),
                widgets::ToBytes(row->text()), m_inputs.targetPath);
            if (branch)
                request->AddHeader("Branch After Share", "yes");
            m_host.SendShareRequest(std::move(request));
        }
    }
    Finish(kIdOk);
}

bool CShareDlg::ShareSelectedProject(bool recursive, bool branch)
{
    if (!m_selected)
        return false;
    const std::string source = SelectedProjectPath();
    if (recursive && tvn::IsSameOrBelowServerPath(m_inputs.targetPath, source)) {
        ui::CurrentPrompts().Message(kRecursiveIntoItselfMessage);
        return false;
    }
    CCreateProjectDlg name(this);
    name.captionText = "Share Project";
    name.projectName = LastPathPart(source);
    if (ui::CurrentPrompts().RunModal(name) != ui::IdOk)
        return false;
    auto request = NewShareRequest(wire::ShareProject, source, "", m_inputs.targetPath);
    if (name.projectName != LastPathPart(source))
        request->AddHeader("New Project Name", name.projectName);
    if (branch)
        request->AddHeader("Branch After Share", "yes");
    if (recursive)
        request->AddHeader("Recursive", "yes");
    m_host.SendShareRequest(std::move(request));
    return true;
}

void CShareDlg::OnCancel() { Finish(kIdCancel); }

void CShareDlg::Finish(int result)
{
    done(result);
    m_host.ShareDialogClosed(*this);
    deleteLater();
}
