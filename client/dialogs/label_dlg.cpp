#include "label_dlg.h"

#include <QLineEdit>

#include "name_and_comment_layout.h"

CLabelDlg::CLabelDlg(QWidget *parent) : TvnDialog(kTemplateId, parent)
{
    setWindowTitle("标签");
    LayOutNameAndComment(*this, {"标签(&L):", kIdLabel}, kIdComment, NewOkCancel());
}

void CLabelDlg::OnInitDialog() { GetControl<QLineEdit>(kIdLabel)->setMaxLength(kMaxLabelLength); }

void CLabelDlg::DoDataExchange(DataExchange &exchange)
{
    exchange.Text(kIdLabel, label);
    exchange.Text(kIdComment, comment);
}
