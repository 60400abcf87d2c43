#include "optional_date_edit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

OptionalDateEdit::OptionalDateEdit(QWidget *parent)
    : QWidget(parent), m_switch(new QCheckBox(this)), m_picker(new QDateEdit(this))
{
    m_picker->setCalendarPopup(true);
    m_picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    m_picker->setDate(QDate::currentDate());
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_switch);
    layout->addWidget(m_picker, 1);
    setFocusProxy(m_switch);
    connect(m_switch, &QCheckBox::toggled, m_picker, &QWidget::setEnabled);
    SetDate(std::nullopt);
}

std::optional<QDate> OptionalDateEdit::Date() const
{
    if (!m_switch->isChecked())
        return std::nullopt;
    return m_picker->date();
}

void OptionalDateEdit::SetDate(std::optional<QDate> date)
{
    if (date)
        m_picker->setDate(*date);
    m_switch->setChecked(date.has_value());
    m_picker->setEnabled(date.has_value());
}
