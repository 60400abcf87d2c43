#include "add_files_comment_dlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "prompt_texts.h"

CAddFilesCommentDlg::CAddFilesCommentDlg(QWidget *parent) : TvnDialog(kTemplateId, parent)
{
    setWindowTitle("添加文件注释");
    auto *comment = widgets::NewControl<QPlainTextEdit>(this, kIdComment);
    comment->setMinimumWidth(320);
    widgets::SetVisibleLines(comment, 6);
    auto *label = new QLabel(kCommentLabel, this);
    label->setBuddy(comment);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(comment);
    layout->addWidget(widgets::NewControl<QCheckBox>(this, kIdRecursive, kRecursiveText));
    layout->addWidget(NewOkCancel());
}

void CAddFilesCommentDlg::OnInitDialog()
{
    setWindowTitle(widgets::FromBytes(captionText));
    GetControl<QCheckBox>(kIdRecursive)->setVisible(showRecursive);
}

void CAddFilesCommentDlg::DoDataExchange(DataExchange &exchange)
{
    exchange.Text(kIdComment, comment);
    exchange.Check(kIdRecursive, recursive);
}
