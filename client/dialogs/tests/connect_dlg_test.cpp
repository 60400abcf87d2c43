#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "auto_complete_combo.h"
#include "connect_dlg.h"
#include "dialog_test_support.h"

namespace {

using namespace dialogtest;

CServerEntry Server(const char *port)
{
    CServerEntry entry;
    entry.SetPort(port);
    return entry;
}

class ConnectDialog : public ::testing::Test
{
protected:
    // In map order: "", "alpha.example", "beta.example", "gamma.example".
    ConnectionMap servers = {{"beta.example", Server("8080")},
                             {"alpha.example", Server("80")},
                             {"gamma.example", Server("80")},
                             {"", Server("1")}};

    QComboBox &Address(const CConnectDlg &dialog)
    {
        return Get<QComboBox>(dialog, CConnectDlg::kIdAddress);
    }
    QComboBox &Port(const CConnectDlg &dialog) { return Get<QComboBox>(dialog, CConnectDlg::kIdPort); }
};

TEST_F(ConnectDialog, ListsTheRememberedServersAndSelectsTheDefault)
{
    CConnectDlg dialog({.connections = servers, .defaultAddress = "alpha.example", .autoConnect = true});
    dialog.show();
    ASSERT_NE(qobject_cast<CAutoCompleteCombo *>(&Address(dialog)), nullptr);
    ASSERT_EQ(Address(dialog).count(), 3);
    EXPECT_EQ(Address(dialog).itemText(0), "alpha.example");
    EXPECT_EQ(Address(dialog).itemData(1).toInt(), 8080);
    // Each server's port is listed, equal ports again.
    ASSERT_EQ(Port(dialog).count(), 3);
    EXPECT_EQ(Port(dialog).itemText(0), "80");
    EXPECT_EQ(Port(dialog).itemText(1), "8080");
    EXPECT_EQ(Port(dialog).itemText(2), "80");
    EXPECT_EQ(Address(dialog).currentText(), "alpha.example");
    // "80" exactly, never the "8080" that begins with it.
    EXPECT_EQ(Port(dialog).currentText(), "80");
    EXPECT_TRUE(Get<QCheckBox>(dialog, CConnectDlg::kIdAutoConnect).isChecked());
    EXPECT_EQ(Get<QPushButton>(dialog, 1).text(), "连接(&C)");
}

TEST_F(ConnectDialog, NewDefaultAddressIsShownWithoutAPort)
{
    CConnectDlg dialog({.connections = servers, .defaultAddress = "delta.example"});
    dialog.show();
    EXPECT_EQ(Address(dialog).currentText(), "delta.example");
    EXPECT_EQ(Port(dialog).currentText(), "");
    EXPECT_FALSE(Get<QCheckBox>(dialog, CConnectDlg::kIdAutoConnect).isChecked());
}

TEST_F(ConnectDialog, TypingARememberedAddressAndLeavingSelectsItsPort)
{
    CConnectDlg dialog({.connections = servers, .defaultAddress = "alpha.example"});
    Open(dialog);
    QComboBox &address = Address(dialog);
    address.setFocus();
    address.lineEdit()->clear();
    QTest::keyClicks(&address, "bet");
    EXPECT_EQ(address.currentText(), "beta.example");
    QTest::keyClick(&address, Qt::Key_Tab);
    EXPECT_FALSE(address.hasFocus());
    EXPECT_EQ(Port(dialog).currentText(), "8080");
}

TEST_F(ConnectDialog, ChoosingAnAddressFromTheListSelectsItsPort)
{
    CConnectDlg dialog({.connections = servers, .defaultAddress = "alpha.example"});
    Open(dialog);
    QComboBox &address = Address(dialog);
    address.setCurrentIndex(1);
    emit address.activated(1);  // the user confirming the choice in the list
    EXPECT_EQ(Port(dialog).currentText(), "8080");
}

TEST_F(ConnectDialog, OkTrimsBothTextsAndNeedsBoth)
{
    struct Case
    {
        const char *address;
        const char *port;
        bool closes;
    };
    const Case cases[] = {
        {" host ", " 80 ", true},
        {"   ", "80", false},
        {"host", "  ", false},
        {"", "", false},
    };
    for (const Case &c : cases) {
        CConnectDlg dialog({.connections = servers, .defaultAddress = ""});
        dialog.show();
        Address(dialog).setEditText(c.address);
        Port(dialog).setEditText(c.port);
        Get<QCheckBox>(dialog, CConnectDlg::kIdAutoConnect).setChecked(true);
        PressOk(dialog);
        EXPECT_EQ(EndedWithOk(dialog), c.closes) << '"' << c.address << "\" \"" << c.port << '"';
        // Trimmed texts are written back whether or not the dialog closes.
        EXPECT_EQ(Address(dialog).currentText(), QString(c.address).trimmed());
        if (c.closes) {
            EXPECT_EQ(dialog.address, "host");
            EXPECT_EQ(dialog.port, "80");
            EXPECT_TRUE(dialog.autoConnect);
        }
    }
}

}  // namespace
