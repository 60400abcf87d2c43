#include "tvn_property_page.h"

TvnPropertyPage::TvnPropertyPage(const char *templateId, const QString &caption, QWidget *parent)
    : QWidget(parent), DialogDataHost(static_cast<QWidget &>(*this)), m_caption(caption)
{
    setObjectName(QString::fromLatin1(templateId));
}

void TvnPropertyPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    InitializeOnce();
}
