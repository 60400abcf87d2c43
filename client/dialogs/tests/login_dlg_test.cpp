#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "dialog_test_support.h"
#include "login_dlg.h"

namespace {

using namespace dialogtest;

CLoginDlg::Inputs Seeded()
{
    return {.databases = {{"main", "主数据库"}, {"old", "归档"}, {"old2", "归档"}},
            .serverText = "tvn.example:8080",
            .rememberPassword = true,
            .userName = "zhang",
            .password = "pw",
            .database = ""};
}

TEST(CLoginDlg, CaptionNamesTheServerAndASecureConnection)
{
    CLoginDlg plain(Seeded());
    EXPECT_EQ(Bytes(plain.windowTitle()), "TVN中文版 - 登录到 tvn.example:8080");
    CLoginDlg::Inputs secure = Seeded();
    secure.secure = true;
    CLoginDlg secured(secure);
    EXPECT_EQ(Bytes(secured.windowTitle()), "TVN中文版 - 登录到 tvn.example:8080 (secure)");
}

TEST(CLoginDlg, PresetDatabaseSelectsByNameOrShownTextElseTheFirst)
{
    struct Case
    {
        const char *preset;
        int selected;
    };
    const Case cases[] = {
        {"old", 1},
        {"old2", 2},
        {"归档", 1},  // the first pair that shows it
        {"主数据库", 0},
        {"missing", 0},
        {"", 0},
    };
    for (const Case &c : cases) {
        CLoginDlg::Inputs inputs = Seeded();
        inputs.database = c.preset;
        CLoginDlg dialog(inputs);
        dialog.show();
        auto &list = Get<QComboBox>(dialog, CLoginDlg::kIdDatabase);
        ASSERT_EQ(list.count(), 3);
        EXPECT_EQ(list.itemText(0), "主数据库");
        EXPECT_EQ(list.currentIndex(), c.selected) << c.preset;
    }
}

TEST(CLoginDlg, OkReturnsTheValuesAndTheDatabaseByPosition)
{
    CLoginDlg dialog(Seeded());
    Open(dialog);
    // A known user goes straight to the password, ready to be retyped.
    auto &password = Get<QLineEdit>(dialog, CLoginDlg::kIdPassword);
    EXPECT_TRUE(password.hasFocus());
    EXPECT_EQ(password.selectedText(), "pw");
    EXPECT_EQ(password.echoMode(), QLineEdit::Password);
    EXPECT_EQ(Get<QPushButton>(dialog, 1).text(), "登录(&L)");
    EXPECT_TRUE(Get<QCheckBox>(dialog, CLoginDlg::kIdRememberPassword).isChecked());

    Get<QLineEdit>(dialog, CLoginDlg::kIdUserName).setText("li");
    password.setText("密码");
    // Two databases are shown as "归档": the second one is meant.
    Get<QComboBox>(dialog, CLoginDlg::kIdDatabase).setCurrentIndex(2);
    Get<QCheckBox>(dialog, CLoginDlg::kIdRememberPassword).setChecked(false);
    PressOk(dialog);
    EXPECT_TRUE(EndedWithOk(dialog));
    EXPECT_EQ(dialog.userName, "li");
    EXPECT_EQ(dialog.password, "密码");
    EXPECT_EQ(dialog.databaseIndex, 2);
    EXPECT_FALSE(dialog.rememberPassword);
}

TEST(CLoginDlg, CancelEndsWithTwoAndNoUserFocusesTheUserName)
{
    CLoginDlg::Inputs inputs = Seeded();
    inputs.userName.clear();
    inputs.password.clear();
    CLoginDlg dialog(inputs);
    Open(dialog);
    EXPECT_TRUE(Get<QLineEdit>(dialog, CLoginDlg::kIdUserName).hasFocus());
    // The first size is the smallest.
    EXPECT_EQ(dialog.minimumSize(), dialog.sizeHint());
    Press(dialog, 2);
    EXPECT_EQ(dialog.result(), 2);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(CLoginDlg, ServerWithoutDatabasesGivesNoPosition)
{
    CLoginDlg::Inputs inputs = Seeded();
    inputs.databases.clear();
    CLoginDlg dialog(inputs);
    dialog.show();
    PressOk(dialog);
    EXPECT_TRUE(EndedWithOk(dialog));
    EXPECT_EQ(dialog.databaseIndex, -1);
}

}  // namespace
