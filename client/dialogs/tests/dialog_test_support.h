#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "dialog_controls.h"

namespace dialogtest {

// A control by its id; a missing one ends the test with its id instead of a crash.
template <class Control>
Control &Get(const QWidget &dialog, int id)
{
    auto *control = widgets::FindControl<Control>(dialog, id);
    if (!control)
        throw std::runtime_error("dialog " + dialog.objectName().toStdString() + " has no control " +
                                 std::to_string(id) + " of that kind");
    return *control;
}

// Shows the dialog as the user would see it and waits until it can take keys.
inline void Open(QDialog &dialog)
{
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

inline void Press(const QWidget &dialog, int id) { Get<QAbstractButton>(dialog, id).click(); }
inline void PressOk(const QWidget &dialog) { Press(dialog, 1); }

// Closed with OK (result 1).
inline bool EndedWithOk(const QDialog &dialog) { return !dialog.isVisible() && dialog.result() == 1; }

inline std::string Bytes(const QString &text) { return text.toStdString(); }

}  // namespace dialogtest
