#pragma once

#include <QComboBox>

// An editable combo box whose edit completes what the user types with the first list item that
// begins with it (ignoring case), selecting the completed tail so that further typing replaces
// it. Deleting never completes again, and Enter on a completion accepts it and moves on to the
// next control instead of pressing the dialog's default button.
class CAutoCompleteCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit CAutoCompleteCombo(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void OnEditUpdate(const QString &typed);

    // Cleared by Delete and Backspace, set again by any other key.
    bool m_autoComplete = true;
};
