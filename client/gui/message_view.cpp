#include "message_view.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace {
constexpr char kListObjectName[] = "101";
}

CTarvMessageView::CTarvMessageView(QWidget *parent) : QWidget(parent), m_list(new QListWidget(this))
{
    m_list->setObjectName(kListObjectName);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(true);  // one-line entries: constant time per insertion
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
}

void CTarvMessageView::AppendLine(const std::string &text)
{
    if (m_lineLimit == 0)
        return;
    if (m_list->count() >= m_lineLimit)
        delete m_list->takeItem(0);
    m_list->addItem(QString::fromStdString(text));
    m_list->scrollToBottom();
}

void CTarvMessageView::SetLineLimit(int limit)
{
    if (limit < 0)
        return;
    while (m_list->count() > limit)
        delete m_list->takeItem(0);
    m_lineLimit = limit;
}

void CTarvMessageView::SetLogFont(const QFont &font)
{
    m_list->setFont(font);
}

void CTarvMessageView::ClearLog()
{
    m_list->clear();
}

int CTarvMessageView::LineCount() const
{
    return m_list->count();
}

std::string CTarvMessageView::Line(int index) const
{
    const QListWidgetItem *item = m_list->item(index);
    return item ? item->text().toStdString() : std::string();
}
