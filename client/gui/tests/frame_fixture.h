#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client_app.h"
#include "main_frame.h"
#include "message_view.h"
#include "platform/named_mutex.h"
#include "platform/protected_data.h"
#include "platform/settings_store.h"
#include "scripted_prompts.h"

namespace guitest {

inline constexpr int kWaitMs = 10000;

// Fills the control with this object name (a control id) in a scripted dialog.
inline void SetText(QDialog &dialog, const char *id, const std::string &text)
{
    if (auto *edit = dialog.findChild<QLineEdit *>(id)) {
        edit->setText(QString::fromStdString(text));
        return;
    }
    auto *combo = dialog.findChild<QComboBox *>(id);
    ASSERT_NE(combo, nullptr) << "no edit or combo " << id << " in dialog " << dialog.objectName().toStdString();
    combo->setEditText(QString::fromStdString(text));
}

// Presses the button with this id and returns the dialog's result.
inline int Press(QDialog &dialog, const char *id)
{
    auto *button = dialog.findChild<QPushButton *>(id);
    EXPECT_NE(button, nullptr) << "no button " << id;
    if (!button)
        return ui::IdCancel;
    button->click();
    return dialog.result();
}

// The graphical client's window on the offscreen platform with its own settings file, key
// folder and state folder (run_isolated.sh gives every test a private home).
class FrameFixture : public ::testing::Test
{
protected:
    FrameFixture()
    {
        app.settings.LoadSettings();
        app.stateMutex = std::make_unique<platform::NamedMutex>("TvnMutex");
    }

    void MakeFrame() { frame = std::make_unique<CMainFrame>(app); }

    MainFrameCore &Core() { return frame->Core(); }

    // Scripts the connect dialog with this server, then the login dialog with this user.
    void ExpectConnectAndLogin(int port, const std::string &user, const std::string &password,
                               int databaseIndex = 0)
    {
        prompts.ExpectDialog("130", [port](QDialog &dialog) {
            SetText(dialog, "1096", "127.0.0.1");
            SetText(dialog, "1097", std::to_string(port));
            return Press(dialog, "1");
        });
        ExpectLogin(user, password, databaseIndex);
    }

    void ExpectLogin(const std::string &user, const std::string &password, int databaseIndex = 0)
    {
        prompts.ExpectDialog("131", [=](QDialog &dialog) {
            SetText(dialog, "1002", user);
            SetText(dialog, "1003", password);
            auto *databases = dialog.findChild<QComboBox *>("1004");
            EXPECT_NE(databases, nullptr);
            if (databases)
                databases->setCurrentIndex(databaseIndex);
            return Press(dialog, "1");
        });
    }

    bool WaitLoggedIn() { return QTest::qWaitFor([&] { return Core().Session().loggedIn; }, kWaitMs); }
    bool WaitIdle() { return QTest::qWaitFor([&] { return Core().BusyLevel() == 0; }, kWaitMs); }
    bool WaitForLog(const std::string &line)
    {
        return QTest::qWaitFor([&] { return LogContains(line); }, kWaitMs);
    }
    bool LogContains(const std::string &line) const
    {
        const CTarvMessageView &log = frame->MessageView();
        for (int i = 0; i < log.LineCount(); ++i)
            if (log.Line(i) == line)
                return true;
        return false;
    }

    tvntest::ScriptedPrompts prompts;
    QTemporaryDir dir;
    platform::SettingsStore store{dir.filePath("HKEY_CURRENT_USER.reg").toStdString()};
    platform::ProtectedData protection{dir.filePath("keys").toStdString()};
    CClientApp app{store, protection};
    std::unique_ptr<CMainFrame> frame;
};

}  // namespace guitest
