#include "about_dlg.h"

#include <QLabel>
#include <QVBoxLayout>

#include "hyper_link.h"
#include "support_dlg.h"

CAboutDlg::CAboutDlg(QWidget *parent) : TvnDialog(kTemplateId, parent)
{
    setWindowTitle("关于 TVN中文版");
    auto *name = new QLabel("TVN中文版", this);
    QFont nameFont = name->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.3);
    name->setFont(nameFont);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(widgets::NewControl<QLabel>(this, kIdVersion));
    layout->addWidget(widgets::NewControl<CHyperLink>(this, kIdSiteLink, kProductSite, kProductSite));
    layout->addSpacing(8);
    layout->addWidget(NewOkOnly("确定"));
}

void CAboutDlg::OnInitDialog() { GetControl<QLabel>(kIdVersion)->setText(kVersionText); }
