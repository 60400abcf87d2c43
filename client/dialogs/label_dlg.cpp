#include "label_dlg.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "prompt_texts.h"

CLabelDlg::CLabelDlg(QWidget *parent) : TvnDialog(kTemplateId, parent)
{
    setWindowTitle("标签");
    auto *form = new QFormLayout;
    form->addRow("标签(&L):", widgets::NewControl<QLineEdit>(this, kIdLabel));
    auto *comment = widgets::NewControl<QPlainTextEdit>(this, kIdComment);
    comment->setMinimumWidth(300);
    widgets::SetVisibleLines(comment, 5);
    form->addRow(kCommentLabel, comment);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(NewOkCancel());
}

void CLabelDlg::OnInitDialog() { GetControl<QLineEdit>(kIdLabel)->setMaxLength(kMaxLabelLength); }

void CLabelDlg::DoDataExchange(DataExchange &exchange)
{
    exchange.Text(kIdLabel, label);
    exchange.Text(kIdComment, comment);
}
