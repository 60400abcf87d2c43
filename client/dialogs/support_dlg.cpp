#include "support_dlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "hyper_link.h"

CSupportDlg::CSupportDlg(QWidget *parent) : TvnDialog(kTemplateId, parent)
{
    setWindowTitle("Telvane 支持信息");
    struct Row
    {
        const char *text;
        int id;
        const char *site;
    };
    const Row rows[] = {
        {"要获取最新版本和产品信息，请访问:", kIdProductLink, kProductSite},
        {"要获取技术支持和常见问题答案，请访问:", kIdSupportLink, kSupportSite},
        {"要获取价格信息和购买 Telvane，请访问:", kIdPurchaseLink, kPurchaseSite},
    };
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(10);
    int line = 0;
    for (const Row &row : rows) {
        grid->addWidget(new QLabel(row.text, this), line, 0);
        grid->addWidget(widgets::NewControl<CHyperLink>(this, row.id, row.site, row.site), line, 1,
                        Qt::AlignLeft);
        ++line;
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(NewOkOnly("关闭(&C)"));
}
