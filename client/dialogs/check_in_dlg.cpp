#include "check_in_dlg.h"

#include <QCheckBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bug_id_text.h"
#include "platform/prompts.h"

CCheckInDlg::CCheckInDlg(CheckInDlgHost &host, const Inputs &inputs, QWidget *parent)
    : TvnDialog(kTemplateId, parent),
      removeLocalCopy(inputs.removeAfterCheckIn),
      keepCheckedOut(inputs.keepCheckedOut),
      recursive(inputs.targetIsProject && inputs.recurseProjects),
      targetIsProject(inputs.targetIsProject),
      diffAllowed(inputs.diffAllowed),
      m_host(host),
      m_bugTracking(inputs.bugTracking)
{
    setWindowTitle("签入");
    setModal(false);
    auto *commentEdit = widgets::NewControl<QPlainTextEdit>(this, kIdComment);
    commentEdit->setMinimumWidth(360);
    widgets::SetVisibleLines(commentEdit, 6);
    auto *commentLabel = new QLabel("注释(&C):", this);
    commentLabel->setBuddy(commentEdit);

    auto *group = widgets::NewControl<QGroupBox>(this, kIdBugGroup, "更新缺陷标识(&I)");
    auto *bugEdit = widgets::NewControl<QLineEdit>(group, kIdBugIds);
    auto *browse = widgets::NewControl<QPushButton>(group, kIdBrowse, "浏览");
    connect(browse, &QPushButton::clicked, this, [this] { m_host.BrowseOpenBugs(); });
    auto *groupLayout = new QGridLayout(group);
    groupLayout->addWidget(bugEdit, 0, 0);
    groupLayout->addWidget(browse, 0, 1);
    groupLayout->addWidget(widgets::NewControl<QCheckBox>(group, kIdResolve, "解析"), 1, 0);
    groupLayout->addWidget(widgets::NewControl<QCheckBox>(group, kIdAddComment, "添加签入注释(&M)"),
                           2, 0);

    auto *checks = new QHBoxLayout;
    checks->addWidget(widgets::NewControl<QCheckBox>(this, kIdRemoveLocalCopy, "移除本地拷贝(&L)"));
    checks->addWidget(widgets::NewControl<QCheckBox>(this, kIdKeepCheckedOut, "保持签出(&K)"));
    checks->addWidget(widgets::NewControl<QCheckBox>(this, kIdRecursive, "递归(&R)"));

    QDialogButtonBox *buttons = NewOkCancel();
    auto *diff = widgets::NewControl<QPushButton>(this, kIdDiff, "差异");
    buttons->addButton(diff, QDialogButtonBox::ActionRole);
    connect(diff, &QPushButton::clicked, this, [this] { m_host.ShowDifferences(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(commentLabel);
    layout->addWidget(commentEdit);
    layout->addLayout(checks);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

void CCheckInDlg::OnInitDialog()
{
    GetControl<QWidget>(kIdRecursive)->setEnabled(targetIsProject);
    GetControl<QWidget>(kIdDiff)->setEnabled(diffAllowed);
    for (int id : {kIdBugIds, kIdResolve, kIdAddComment, kIdBrowse, kIdBugGroup})
        GetControl<QWidget>(id)->setEnabled(m_bugTracking);
}

void CCheckInDlg::DoDataExchange(DataExchange &exchange)
{
    exchange.Text(kIdComment, comment);
    exchange.Check(kIdRemoveLocalCopy, removeLocalCopy);
    exchange.Check(kIdKeepCheckedOut, keepCheckedOut);
    exchange.Check(kIdRecursive, recursive);
    exchange.Text(kIdBugIds, bugIds);
    exchange.Check(kIdResolve, resolve);
    exchange.Check(kIdAddComment, addCheckInComment);
}

void CCheckInDlg::SetBugIds(const std::vector<std::string> &ids)
{
    if (ids.empty())
        return;
    std::string joined;
    for (const std::string &id : ids)
        joined += (joined.empty() ? "" : ",") + id;
    GetControl<QLineEdit>(kIdBugIds)->setText(widgets::FromBytes(joined));
}

void CCheckInDlg::SetControlsCursor(const QCursor &cursor)
{
    if (closing)
        return;
    setCursor(cursor);
    for (int id : {int(kIdBugIds), int(kIdComment), int(kIdBrowse), int(kIdDiff), kIdCancel, kIdOk})
        GetControl<QWidget>(id)->setCursor(cursor);
}

void CCheckInDlg::OnOK()
{
    const std::string typed = widgets::ToBytes(GetControl<QLineEdit>(kIdBugIds)->text());
    if (!AreValidBugIds(typed)) {
        ui::CurrentPrompts().Message(kBadBugIdsMessage, ui::MbOk | ui::MbIconError);
        return;
    }
    if (!SaveData())
        return;
    confirmed = true;
    Finish(kIdOk);
}

void CCheckInDlg::OnCancel()
{
    confirmed = false;
    Finish(kIdCancel);
}

void CCheckInDlg::Finish(int result)
{
    closing = true;
    m_host.CheckInSelection(*this);
    done(result);
    m_host.CheckInDialogClosed(*this);
    deleteLater();
}
