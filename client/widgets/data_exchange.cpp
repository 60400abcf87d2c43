#include "data_exchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <stdexcept>

#include "dialog_controls.h"
#include "platform/prompts.h"

using widgets::FromBytes;
using widgets::ToBytes;

const char kEnterIntegerMessage[] = "请输入一个整数。";

std::string IntRangeMessage(DataExchange::IntRange range)
{
    return "请输入一个介于 " + std::to_string(range.min) + " 和 " + std::to_string(range.max) +
           " 之间的整数。";
}

DataExchange::DataExchange(QWidget &root, Direction direction)
    : m_root(root), m_direction(direction)
{
}

template <class Control>
Control *DataExchange::Find(int id) const
{
    // A missing control is a fault of the dialog's own code, never of the user's input: stop
    // loudly instead of exchanging nothing.
    auto *control = widgets::FindControl<Control>(m_root, id);
    if (!control)
        throw std::logic_error("dialog " + m_root.objectName().toStdString() +
                               " has no control " + std::to_string(id) + " of the exchanged kind");
    return control;
}

void DataExchange::Text(int id, std::string &value)
{
    if (m_failed)
        return;
    QWidget *control = Find<QWidget>(id);
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        if (Saving())
            value = ToBytes(edit->text());
        else
            edit->setText(FromBytes(value));
    } else if (auto *multiLine = qobject_cast<QPlainTextEdit *>(control)) {
        if (Saving())
            value = ToBytes(multiLine->toPlainText());
        else
            multiLine->setPlainText(FromBytes(value));
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        if (Saving())
            value = ToBytes(combo->currentText());
        else if (combo->isEditable())
            combo->setEditText(FromBytes(value));
        else
            combo->setCurrentIndex(combo->findText(FromBytes(value), Qt::MatchExactly));
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        if (Saving())
            value = ToBytes(label->text());
        else
            label->setText(FromBytes(value));
    } else {
        throw std::logic_error("control " + std::to_string(id) + " holds no text");
    }
}

void DataExchange::Check(int id, bool &value)
{
    if (m_failed)
        return;
    auto *check = Find<QAbstractButton>(id);
    if (Saving())
        value = check->isChecked();
    else
        check->setChecked(value);
}

void DataExchange::ComboIndex(int id, int &index)
{
    if (m_failed)
        return;
    auto *combo = Find<QComboBox>(id);
    if (Saving())
        index = combo->currentIndex();
    else
        combo->setCurrentIndex(index);
}

void DataExchange::Radio(std::initializer_list<int> ids, int &value)
{
    if (m_failed)
        return;
    int position = 0;
    if (Saving())
        value = -1;
    for (int id : ids) {
        auto *radio = Find<QRadioButton>(id);
        if (Saving() && radio->isChecked())
            value = position;
        if (!Saving())
            radio->setChecked(position == value);
        ++position;
    }
}

void DataExchange::Int(int id, int &value, IntRange range)
{
    if (m_failed)
        return;
    auto *edit = Find<QLineEdit>(id);
    if (!Saving()) {
        edit->setText(QString::number(value));
        return;
    }
    bool parsed = false;
    const int number = edit->text().trimmed().toInt(&parsed);
    if (!parsed) {
        Fail(id, kEnterIntegerMessage);
        return;
    }
    if (number < range.min || number > range.max) {
        Fail(id, IntRangeMessage(range));
        return;
    }
    value = number;
}

void DataExchange::Fail(int id, const std::string &message)
{
    m_failed = true;
    ui::CurrentPrompts().Message(message, ui::MbOk | ui::MbIconWarning);
    if (QWidget *control = widgets::FindControl<QWidget>(m_root, id)) {
        control->setFocus(Qt::OtherFocusReason);
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->selectAll();
    }
}
