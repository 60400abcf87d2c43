#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

#include <string>
#include <utility>

// Dialogs find their controls the way their templates name them: each control's objectName is
// its control id in decimal, so code and tests address a control by the id the template gives.
namespace widgets {

inline QString ControlName(int id) { return QString::number(id); }

template <class Control>
Control *FindControl(const QWidget &root, int id)
{
    return root.findChild<Control *>(ControlName(id));
}

// Creates a control under `parent` named after its id.
template <class Control, class... Args>
Control *NewControl(QWidget *parent, int id, Args &&...args)
{
    auto *control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(ControlName(id));
    return control;
}

// Sizes a multi-line edit to show `lines` lines of its font, instead of its large default.
inline void SetVisibleLines(QPlainTextEdit *edit, int lines)
{
    const int frame = 2 * edit->frameWidth() + int(2 * edit->document()->documentMargin());
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * lines + frame);
}

// The core holds texts as UTF-8 bytes; widgets hold QString.
inline QString FromBytes(const std::string &text) { return QString::fromStdString(text); }
inline std::string ToBytes(const QString &text) { return text.toStdString(); }

}  // namespace widgets
