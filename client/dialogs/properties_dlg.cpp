#include "properties_dlg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialog_controls.h"
#include "local_time.h"
#include "platform/prompts.h"
#include "tvn_dialog.h"
#include "tvn_property_page.h"

namespace {

QLineEdit *ReadOnlyText(QWidget *page, int id, const std::string &text)
{
    auto *edit = widgets::NewControl<QLineEdit>(page, id, widgets::FromBytes(text));
    edit->setReadOnly(true);
    edit->setFrame(false);
    return edit;
}

QListWidget *FilledList(QWidget *page, int id, const std::vector<std::string> &items)
{
    auto *list = widgets::NewControl<QListWidget>(page, id);
    for (const std::string &item : items)
        list->addItem(widgets::FromBytes(item));
    return list;
}

// A group of read-only texts with their labels.
QGroupBox *TextGroup(QWidget *page, const char *title, std::initializer_list<std::pair<const char *, QLineEdit *>> rows)
{
    auto *group = new QGroupBox(title, page);
    auto *form = new QFormLayout(group);
    for (const auto &row : rows)
        form->addRow(row.first, row.second);
    return group;
}

std::string CheckoutDate(const tvn::CheckoutEntry &entry)
{
    return entry.date ? tvn::FormatLocalDateTime(*entry.date) : std::string();
}

}  // namespace

CPropertiesDlg::CPropertiesDlg(Inputs inputs, PropertiesDlgHost &host, QWidget *parent)
    : TvnPropertySheet(widgets::FromBytes(inputs.isFile ? inputs.file.name : inputs.path), parent),
      m_host(host),
      m_path(inputs.path)
{
    setObjectName("PropertiesSheet");
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    if (inputs.isFile)
        AddFilePages(inputs);
    else
        AddProjectPages(inputs);
    // A sheet that only shows: one Close button in the place of Apply.
    auto *close = findChild<QPushButton *>(widgets::ControlName(TvnDialog::kIdOk));
    close->setText("Close");
    findChild<QPushButton *>(widgets::ControlName(TvnDialog::kIdCancel))->hide();
    ApplyButton()->hide();
}

void CPropertiesDlg::AddFilePages(const Inputs &inputs)
{
    const FileTexts &t = inputs.file;
    auto *general = new TvnPropertyPage("181", "常规");
    auto *name = widgets::NewControl<QPlainTextEdit>(general, kIdName);
    name->setPlainText(widgets::FromBytes(t.name));
    name->setReadOnly(true);
    widgets::SetVisibleLines(name, 2);
    auto *generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(name);
    generalLayout->addWidget(ReadOnlyText(general, 1142, t.type));
    generalLayout->addWidget(TextGroup(general, "服务器上的最近版本",
                                       {{"版本:", ReadOnlyText(general, 1139, t.version)},
                                        {"日期:", ReadOnlyText(general, 1140, t.date)},
                                        {"大小:", ReadOnlyText(general, 1138, t.size)}}));
    generalLayout->addWidget(TextGroup(general, "本地拷贝",
                                       {{"版本:", ReadOnlyText(general, 1145, t.localVersion)},
                                        {"日期:", ReadOnlyText(general, 1146, t.localDate)},
                                        {"大小:", ReadOnlyText(general, 1144, t.localSize)}}));
    AddPage(general);

    auto *checkouts = new TvnPropertyPage("182", "签出状态");
    std::vector<std::string> users;
    for (const tvn::CheckoutEntry &entry : inputs.fileLists.checkouts)
        users.push_back(entry.user);
    QListWidget *userList = FilledList(checkouts, kIdCheckoutUsers, users);
    QLineEdit *version = ReadOnlyText(checkouts, kIdCheckoutVersion, "");
    QLineEdit *date = ReadOnlyText(checkouts, kIdCheckoutDate, "");
    QLineEdit *project = ReadOnlyText(checkouts, kIdCheckoutProject, "");
    auto *comment = widgets::NewControl<QPlainTextEdit>(checkouts, kIdCheckoutComment);
    comment->setReadOnly(true);
    auto *none = widgets::NewControl<QLabel>(checkouts, kIdNotCheckedOut, "未签出。");
    auto *details = new QWidget(checkouts);
    auto *form = new QFormLayout(details);
    form->addRow(widgets::NewControl<QLabel>(details, 1147, "版本:"), version);
    form->addRow(widgets::NewControl<QLabel>(details, 1148, "日期:"), date);
    form->addRow(widgets::NewControl<QLabel>(details, 1149, "项目(&P):"), project);
    form->addRow(widgets::NewControl<QLabel>(details, 1150, "备注:"), comment);
    auto *checkoutLayout = new QHBoxLayout(checkouts);
    checkoutLayout->addWidget(none);
    checkoutLayout->addWidget(userList);
    checkoutLayout->addWidget(details, 1);
    const bool any = !users.empty();
    none->setVisible(!any);
    userList->setVisible(any);
    details->setVisible(any);
    const std::vector<tvn::CheckoutEntry> entries = inputs.fileLists.checkouts;
    connect(userList, &QListWidget::currentRowChanged, checkouts, [=](int row) {
        if (row < 0 || row >= int(entries.size()))
            return;
        version->setText(QString::number(entries[row].version));
        date->setText(widgets::FromBytes(CheckoutDate(entries[row])));
        project->setText(widgets::FromBytes(entries[row].project));
        comment->setPlainText(widgets::FromBytes(entries[row].comment));
    });
    if (any)
        userList->setCurrentRow(0);
    AddPage(checkouts);

    if (inputs.extendedBuild) {
        auto *links = new TvnPropertyPage("183", "链接");
        auto *linksLayout = new QVBoxLayout(links);
        linksLayout->addWidget(widgets::NewControl<QLabel>(links, kIdLinksCaption, widgets::FromBytes(t.shareCaption)));
        linksLayout->addWidget(FilledList(links, kIdLinks, inputs.fileLists.links));
        AddPage(links);
    }
}

void CPropertiesDlg::AddProjectPages(const Inputs &inputs)
{
    const ProjectTexts &t = inputs.project;
    auto *general = new TvnPropertyPage("186", "常规");
    auto *layout = new QVBoxLayout(general);
    layout->addWidget(ReadOnlyText(general, kIdName, t.name));
    layout->addWidget(ReadOnlyText(general, 1152, t.cloak));
    for (const auto &[id, text] : {std::pair{1154, &t.files}, std::pair{1155, &t.deletedFiles},
                                   std::pair{1156, &t.subProjects}, std::pair{1157, &t.deletedSubProjects}})
        layout->addWidget(ReadOnlyText(general, id, *text));
    layout->addWidget(TextGroup(general, "服务器上的最近版本",
                                {{"版本:", ReadOnlyText(general, 1139, t.version)},
                                 {"日期:", ReadOnlyText(general, 1140, t.date)}}));
    AddPage(general);

    auto *deleted = new TvnPropertyPage("187", "已删除的项目");
    m_deleted = FilledList(deleted, kIdDeleted, inputs.deletedItems);
    m_recover = widgets::NewControl<QPushButton>(deleted, kIdRecover, "恢复(&C)");
    m_purge = widgets::NewControl<QPushButton>(deleted, kIdPurge, "清理(&P)");
    const bool any = m_deleted->count() > 0;
    if (any)
        m_deleted->setCurrentRow(0);
    m_recover->setEnabled(any);
    m_purge->setEnabled(any);
    connect(m_recover, &QPushButton::clicked, this, [this] { OnRecoverOrPurge(false); });
    connect(m_purge, &QPushButton::clicked, this, [this] { OnRecoverOrPurge(true); });
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_recover);
    buttons->addWidget(m_purge);
    buttons->addStretch();
    auto *deletedLayout = new QHBoxLayout(deleted);
    deletedLayout->addWidget(m_deleted, 1);
    deletedLayout->addLayout(buttons);
    AddPage(deleted);
}

void CPropertiesDlg::OnRecoverOrPurge(bool purge)
{
    QListWidgetItem *item = m_deleted->currentItem();
    if (!item)
        return;
    if (purge && ui::CurrentPrompts().Message("清理操作不能撤销，信息可能永久丢失! 要继续吗?", ui::MbYesNo, "Telvane") !=
                     ui::IdYes)
        return;
    m_recover->setEnabled(false);
    m_purge->setEnabled(false);
    const std::string name = widgets::ToBytes(item->text());
    if (!name.empty() && name.front() == '$')
        m_host.RecoverOrPurge(purge, m_path + "/" + name.substr(1), "");
    else
        m_host.RecoverOrPurge(purge, m_path, name);
}

void CPropertiesDlg::EnableDeletedButtons()
{
    if (!m_deleted)
        return;
    const bool any = m_deleted->count() > 0;
    m_recover->setEnabled(any);
    m_purge->setEnabled(any);
}

void CPropertiesDlg::OnDeletedItemHandled(bool success, const std::string &project, const std::string &file)
{
    if (success && m_deleted) {
        std::string line = file;
        if (line.empty()) {
            const size_t slash = project.rfind('/');
            line = "$" + project.substr(slash == std::string::npos ? 0 : slash + 1);
        }
        for (int row = 0; row < m_deleted->count(); ++row) {
            if (widgets::ToBytes(m_deleted->item(row)->text()) == line) {
                delete m_deleted->takeItem(row);
                break;
            }
        }
    }
    EnableDeletedButtons();
}
