#pragma once

#include <QDate>
#include <QWidget>

#include <optional>

class QCheckBox;
class QDateEdit;

// A date picker that may also hold no date: a check box in front of the date turns the date on
// and off, as date pickers that offer "none" do.
class OptionalDateEdit : public QWidget
{
    Q_OBJECT

public:
    explicit OptionalDateEdit(QWidget *parent = nullptr);

    std::optional<QDate> Date() const;
    // Nothing clears the date; the picker keeps showing the last date, greyed.
    void SetDate(std::optional<QDate> date);

    QCheckBox *Switch() const { return m_switch; }
    QDateEdit *Picker() const { return m_picker; }

private:
    QCheckBox *m_switch;
    QDateEdit *m_picker;
};
