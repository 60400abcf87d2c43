#include "create_project_dlg.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "prompt_texts.h"

CCreateProjectDlg::CCreateProjectDlg(QWidget *parent) : TvnDialog(kTemplateId, parent)
{
    setWindowTitle("创建项目");
    auto *form = new QFormLayout;
    form->addRow("项目(&P):", widgets::NewControl<QLineEdit>(this, kIdProjectName));
    auto *comment = widgets::NewControl<QPlainTextEdit>(this, kIdComment);
    comment->setMinimumWidth(300);
    widgets::SetVisibleLines(comment, 5);
    form->addRow(kCommentLabel, comment);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(NewOkCancel());
}

bool CCreateProjectDlg::IsValidProjectName(const std::string &name)
{
    if (name.find_first_of("/\\") != std::string::npos)
        return false;
    // Empty, blank, "." and ".." would name no project or the current or parent one.
    if (name.find_first_not_of(" \t") == std::string::npos)
        return false;
    return name != "." && name != "..";
}

void CCreateProjectDlg::OnInitDialog() { setWindowTitle(widgets::FromBytes(captionText)); }

void CCreateProjectDlg::DoDataExchange(DataExchange &exchange)
{
    exchange.Text(kIdProjectName, projectName);
    if (exchange.Saving() && !IsValidProjectName(projectName))
        exchange.Fail(kIdProjectName, kInvalidProjectNameMessage);
    exchange.Text(kIdComment, comment);
}
