#include "auto_complete_combo.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The combo in a dialog between a default button and a next control, as the connect dialog
// has it, so that Enter and focus moves behave as they do there.
class ComboDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        combo = new CAutoCompleteCombo(&dialog);
        combo->addItems({"alpha.example", "beta.example", "alphabet"});
        combo->setEditText(QString());
        next = new QLineEdit(&dialog);
        auto *ok = new QPushButton("OK", &dialog);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(combo);
        layout->addWidget(next);
        layout->addWidget(ok);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        combo->setFocus();
    }

    QLineEdit &Edit() { return *combo->lineEdit(); }

    QDialog dialog;
    CAutoCompleteCombo *combo = nullptr;
    QLineEdit *next = nullptr;
};

TEST_F(ComboDialog, TypingCompletesWithTheFirstMatchAndSelectsTheTail)
{
    QTest::keyClicks(combo, "alp");
    EXPECT_EQ(Edit().text(), "alpha.example");
    EXPECT_EQ(Edit().selectedText(), "ha.example");
    QTest::keyClicks(combo, "h");
    EXPECT_EQ(Edit().text(), "alpha.example");
    EXPECT_EQ(Edit().selectedText(), "a.example");
    // Typing past the first match moves on to the next item that still matches.
    QTest::keyClicks(combo, "ab");
    EXPECT_EQ(Edit().text(), "alphabet");
    EXPECT_EQ(Edit().selectedText(), "et");
}

TEST_F(ComboDialog, MatchIgnoresCaseAndShowsTheItemAsListed)
{
    QTest::keyClicks(combo, "BET");
    EXPECT_EQ(Edit().text(), "beta.example");
    EXPECT_EQ(Edit().selectedText(), "a.example");
}

TEST_F(ComboDialog, NoMatchLeavesTheTypedText)
{
    QTest::keyClicks(combo, "gam");
    EXPECT_EQ(Edit().text(), "gam");
    EXPECT_FALSE(Edit().hasSelectedText());
    EXPECT_EQ(Edit().cursorPosition(), 3);
}

TEST_F(ComboDialog, BackspaceRemovesTheTailAndDoesNotCompleteAgain)
{
    QTest::keyClicks(combo, "alp");
    QTest::keyClick(combo, Qt::Key_Backspace);
    EXPECT_EQ(Edit().text(), "alp");
    QTest::keyClick(combo, Qt::Key_Backspace);
    EXPECT_EQ(Edit().text(), "al");
    // The next typed letter completes again.
    QTest::keyClicks(combo, "p");
    EXPECT_EQ(Edit().text(), "alpha.example");
}

TEST_F(ComboDialog, TypingInsideTheTextKeepsTheCaretThere)
{
    QTest::keyClicks(combo, "bta");
    Edit().setCursorPosition(1);
    QTest::keyClicks(combo, "e");
    EXPECT_EQ(Edit().text(), "beta.example");
    EXPECT_FALSE(Edit().hasSelectedText());
    EXPECT_EQ(Edit().cursorPosition(), 2);
}

TEST_F(ComboDialog, EnterOnACompletionMovesToTheNextControl)
{
    QTest::keyClicks(combo, "bet");
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(combo->currentText(), "beta.example");
}

TEST_F(ComboDialog, EnterWithoutASelectionPressesTheDefaultButton)
{
    QTest::keyClicks(combo, "gamma");
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    // Enter never adds the typed text to the list.
    EXPECT_EQ(combo->count(), 3);
}

TEST_F(ComboDialog, EnterWithTheWholeTextSelectedPressesTheDefaultButton)
{
    QTest::keyClicks(combo, "alp");
    Edit().selectAll();
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
