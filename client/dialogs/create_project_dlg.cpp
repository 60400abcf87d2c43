#include "create_project_dlg.h"

#include "name_and_comment_layout.h"

CCreateProjectDlg::CCreateProjectDlg(QWidget *parent) : TvnDialog(kTemplateId, parent)
{
    setWindowTitle("创建项目");
    LayOutNameAndComment(*this, {"项目(&P):", kIdProjectName}, kIdComment, NewOkCancel());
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
