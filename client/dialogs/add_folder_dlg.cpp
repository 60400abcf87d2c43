#include "add_folder_dlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

CAddFolderDlg::CAddFolderDlg(const std::string &folderPath, QWidget *parent)
    : TvnDialog(kTemplateId, parent), m_folderPath(folderPath)
{
    setWindowTitle("添加文件夹");
    auto *commentEdit = widgets::NewControl<QPlainTextEdit>(this, kIdComment);
    commentEdit->setMinimumWidth(320);
    widgets::SetVisibleLines(commentEdit, 5);
    auto *label = new QLabel("备注:", this);
    label->setBuddy(commentEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(commentEdit);
    layout->addWidget(widgets::NewControl<QCheckBox>(this, kIdRecursive, "递归"));
    layout->addWidget(NewOkCancel());
}

void CAddFolderDlg::OnInitDialog() { setWindowTitle(widgets::FromBytes("添加目录: " + m_folderPath)); }

void CAddFolderDlg::DoDataExchange(DataExchange &exchange)
{
    exchange.Text(kIdComment, comment);
    exchange.Check(kIdRecursive, recursive);
}
