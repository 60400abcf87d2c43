#include "client_app.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/named_mutex.h"
#include "platform/protected_data.h"
#include "platform/settings_store.h"
#include "scripted_prompts.h"

namespace {

// Start-up and exit on an empty settings file of the test's own.
class ClientAppTest : public ::testing::Test
{
protected:
    void Write(const char *name, const std::string &text) { store.WriteString(kClientSettingsKey, name, text); }

    // Any message box a test does not expect fails it instead of waiting for a click.
    tvntest::ScriptedPrompts prompts;
    QTemporaryDir dir;
    platform::ProtectedData protection{dir.filePath("keys").toStdString()};
    platform::SettingsStore store{dir.filePath("HKEY_CURRENT_USER.reg").toStdString()};
    CClientApp app{store, protection};
};

struct RecordingHooks : ClientAppHooks
{
    bool CreateMainFrame() override
    {
        calls.push_back("frame");
        return frameCreated;
    }
    void AutoConnect() override { calls.push_back("auto-connect"); }
    void DeleteTemporaryFiles() override { calls.push_back("temporary files"); }
    bool frameCreated = true;
    std::vector<std::string> calls;
};

TEST_F(ClientAppTest, StartUpLoadsCreatesTheFrameAndConnectsExitSavesAndCleansUp)
{
    Write("Auto Connect", "on");
    RecordingHooks hooks;
    ASSERT_TRUE(app.InitInstance(hooks));
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"frame", "auto-connect"}));
    EXPECT_TRUE(app.settings.autoConnect) << "settings are loaded before the frame exists";
    EXPECT_EQ(app.settings.programFolder, ClientSettings::FindProgramFolder());
    EXPECT_EQ(app.settings.diffProgram, app.settings.programFolder + "/plxm");
    ASSERT_TRUE(app.stateMutex);
    EXPECT_NE(app.stateMutex->LockFile().find("TvnMutex"), std::string::npos);

    app.settings.windowLeft = 42;
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_FALSE(app.stateMutex);
    EXPECT_EQ(hooks.calls.back(), "temporary files");
    EXPECT_EQ(store.ReadInteger(kClientSettingsKey, "Window Left", 0), 42);
}

TEST_F(ClientAppTest, StartUpStopsWhenTheFrameCannotBeCreated)
{
    RecordingHooks hooks;
    hooks.frameCreated = false;
    EXPECT_FALSE(app.InitInstance(hooks));
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"frame"}));
}

}  // namespace
