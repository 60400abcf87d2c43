#include "auto_complete_combo.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

struct EditSelection
{
    int start;
    int end;
};

EditSelection SelectionOf(const QLineEdit &edit)
{
    if (!edit.hasSelectedText())
        return {edit.cursorPosition(), edit.cursorPosition()};
    return {edit.selectionStart(), edit.selectionEnd()};
}

void Select(QLineEdit &edit, EditSelection selection)
{
    edit.setSelection(selection.start, selection.end - selection.start);
}

}  // namespace

CAutoCompleteCombo::CAutoCompleteCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    // Our own completion replaces Qt's, and Enter must not add the typed text to the list.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    // textEdited, not textChanged: only typing completes, never text set by code or by choosing
    // an item from the list.
    connect(lineEdit(), &QLineEdit::textEdited, this, &CAutoCompleteCombo::OnEditUpdate);
}

void CAutoCompleteCombo::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    m_autoComplete = key != Qt::Key_Delete && key != Qt::Key_Backspace;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const QLineEdit &edit = *lineEdit();
        const EditSelection selection = SelectionOf(edit);
        const int length = int(edit.text().size());
        if (selection.start != selection.end && selection.end - selection.start != length) {
            // A completed tail is highlighted: accept it and go on, as Tab would.
            focusNextChild();
            event->accept();
            return;
        }
    }
    QComboBox::keyPressEvent(event);
}

void CAutoCompleteCombo::OnEditUpdate(const QString &typed)
{
    // An emptied edit (cut) has nothing to complete; completing it with the first item would put
    // back text the user just removed.
    if (!m_autoComplete || typed.isEmpty())
        return;
    QLineEdit &edit = *lineEdit();
    const EditSelection before = SelectionOf(edit);
    const int match = findText(typed, Qt::MatchStartsWith);
    if (match < 0)
        return;  // the typed text and its caret stay as they are
    setCurrentIndex(match);
    edit.setText(itemText(match));
    const int typedLength = int(typed.size());
    if (before.end < typedLength)
        Select(edit, before);  // the caret was inside the typed text: leave it there
    else
        Select(edit, {typedLength, int(edit.text().size())});
}
