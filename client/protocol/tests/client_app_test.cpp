#include "client_app.h"

#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "platform/named_mutex.h"
#include "platform/protected_data.h"
#include "platform/settings_store.h"
#include "scripted_prompts.h"
#include "stored_password.h"

namespace {

using platform::SettingsStore;
using platform::ValueType;

// One settings file, one key folder and one application object; Reopen() starts the next run
// of the program on the same files.
class ClientAppTest : public ::testing::Test
{
protected:
    ClientAppTest() { Reopen(); }

    void Reopen()
    {
        app.reset();
        store = std::make_unique<SettingsStore>(SettingsFile());
        app = std::make_unique<CClientApp>(*store, protection);
        app->programFolder = "/opt/tvn";
    }
    std::string SettingsFile() const { return dir.filePath("HKEY_CURRENT_USER.reg").toStdString(); }
    std::string FileText() const
    {
        QFile file(QString::fromStdString(SettingsFile()));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }
    void Write(const char *name, const std::string &text) { store->WriteString(kClientSettingsKey, name, text); }
    std::optional<platform::StoredValue> Stored(const std::string &name) const
    {
        return store->Read(kClientSettingsKey, name);
    }
    static CServerEntry Entry(const char *text, const char *password)
    {
        CServerEntry entry = CServerEntry::ParseText(text);
        entry.SetPassword(password);
        return entry;
    }

    // Any message box a test does not expect fails it instead of waiting for a click.
    tvntest::ScriptedPrompts prompts;
    QTemporaryDir dir;
    platform::ProtectedData protection{dir.filePath("keys").toStdString()};
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<CClientApp> app;
};

TEST_F(ClientAppTest, EmptyStoreGivesTheDefaultsOfTheTable)
{
    app->LoadSettings();
    const CClientApp &a = *app;
    const std::pair<int, int> integers[] = {
        {a.windowLeft, 100},       {a.windowRight, 900},       {a.windowTop, 100},
        {a.windowBottom, 700},     {a.treeViewWidth, 200},     {a.treeViewHeight, 400},
        {a.columnWidths[0], 180},  {a.columnWidths[1], 60},    {a.columnWidths[2], 130},
        {a.columnWidths[3], 130},  {a.columnWidths[4], 90},    {a.columnWidths[5], 90},
        {a.columnWidths[6], 100},  {a.sortColumn, 0},          {a.reverseSort, 0},
        {a.proxyPort, 3124},       {a.serversToKeep, 16},      {a.mwSaveLines, 500},
        {a.updateMinutes, 5},      {a.keepAliveUpdateMinutes, 1},
    };
    for (size_t i = 0; i < std::size(integers); ++i)
        EXPECT_EQ(integers[i].first, integers[i].second) << "integer #" << i;

    const std::pair<std::string, std::string> texts[] = {
        {a.proxy, ""},
        {a.fileTypes, kDefaultFileTypes},
        {a.lastServer, ""},
        {a.diffProgram, "/opt/tvn/plxm"},
        {a.projectDiffProgram, "/opt/tvn/plxm"},
        {a.editProgram, ""},
        {a.mergeProgram, "/opt/tvn/plxm"},
        {a.setTimeLocalFiles, "Current"},
        {a.handleModifiedLocalFiles, "尝试自动合并"},
        {a.endOfLine, "Win EOL (\\r\\n)"},
        {a.doubleClickFiles, "Ask"},
    };
    for (const auto &[actual, expected] : texts)
        EXPECT_EQ(actual, expected);
    EXPECT_EQ(std::string(kDefaultFileTypes).rfind(" 所有文件(*.*),Visual Basic(", 0), 0u);

    const std::pair<bool, bool> switches[] = {
        {a.useHttpProxy, false},
        {a.rememberPassword, false},
        {a.autoConnect, false},
        {a.useDefaultSystemApplicationForEdit, true},
        {a.promptForModifiedLocalFiles, true},
        {a.ignoreEditedFiles, false},
        {a.showResolveStatusWarning, true},
        {a.updateFileList, false},
        {a.sendKeepAlive, false},
        {a.projectGetLatestVersion, true},
        {a.projectCheckOut, true},
        {a.projectUndoCheckOut, true},
        {a.projectDeploy, true},
        {a.fileGetLatestVersion, true},
        {a.fileCheckOut, true},
        {a.fileUndoCheckOut, true},
        {a.fileEditAndView, true},
        {a.useCompression, true},
        {a.useChecksums, false},
        {a.keepCheckedOut, false},
        {a.showShareIcon, true},
        {a.viewUserColumn, true},
        {a.viewLocalColumn, true},
        {a.viewRemoteColumn, true},
        {a.viewLocalVersionColumn, true},
        {a.viewRemoteVersionColumn, true},
        {a.viewStatusColumn, true},
        {a.dontReplaceLocalCopy, false},
        {a.dontReplaceLocalCopyDuringUndo, false},
        {a.removeAfterCheckIn, false},
        {a.recurseProjects, false},
        {a.makeFilesReadOnly, true},
        {a.displayPinStatus, true},
    };
    for (size_t i = 0; i < std::size(switches); ++i)
        EXPECT_EQ(switches[i].first, switches[i].second) << "switch #" << i;
    EXPECT_TRUE(a.connections.empty());
}

TEST_F(ClientAppTest, SwitchesReadOnOffExactlyAndYesNoInAnyCase)
{
    struct Case
    {
        const char *key;
        const char *stored;
        bool CClientApp::*member;
        bool expected;
    };
    const Case cases[] = {
        {"Auto Connect", "on", &CClientApp::autoConnect, true},
        {"Auto Connect", "On", &CClientApp::autoConnect, false},
        {"Remember Password", "ON", &CClientApp::rememberPassword, false},
        {"File Check Out", "off", &CClientApp::fileCheckOut, false},
        {"File Check Out", "Off", &CClientApp::fileCheckOut, false},
        {"Use Default System Application For Edit", "", &CClientApp::useDefaultSystemApplicationForEdit, false},
        {"Update File List", "On", &CClientApp::updateFileList, true},
        {"Send KeepAlive", "ON", &CClientApp::sendKeepAlive, true},
        {"Use Compression", "Off", &CClientApp::useCompression, false},
        {"Use Checksums", "oN", &CClientApp::useChecksums, true},
        {"Use HTTP Proxy", "YES", &CClientApp::useHttpProxy, true},
        {"Use HTTP Proxy", "Yes", &CClientApp::useHttpProxy, true},
        {"Use HTTP Proxy", "on", &CClientApp::useHttpProxy, false},
        {"Show Share Icon", "No", &CClientApp::showShareIcon, false},
        {"Show Share Icon", "yes ", &CClientApp::showShareIcon, false},
        {"Make files read-only", "1", &CClientApp::makeFilesReadOnly, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = \"" + c.stored + "\"");
        store->Delete(kClientSettingsKey, c.key);
        Write(c.key, c.stored);
        app->LoadSettings();
        EXPECT_EQ((*app).*c.member, c.expected);
        store->Delete(kClientSettingsKey, c.key);
    }
}

TEST_F(ClientAppTest, UnreadableIntegerTakesItsDefaultAndEmptyDiffProgramTheTool)
{
    Write("Update Minutes", "10");  // a string, not a number
    store->WriteBinary(kClientSettingsKey, "MW Save Lines", "\x05");
    store->WriteInteger(kClientSettingsKey, "Proxy Port", 8080);
    store->WriteInteger(kClientSettingsKey, "Sort Column", static_cast<uint32_t>(-2));
    Write("Diff Program", "");
    Write("File Types", "");
    Write("Edit Program", "");
    Write("Merge Program", "/usr/bin/meld");
    app->LoadSettings();
    EXPECT_EQ(app->updateMinutes, 5);
    EXPECT_EQ(app->mwSaveLines, 500);
    EXPECT_EQ(app->proxyPort, 8080);
    EXPECT_EQ(app->sortColumn, -2);
    EXPECT_EQ(app->diffProgram, "/opt/tvn/plxm");
    EXPECT_EQ(app->fileTypes, kDefaultFileTypes);
    EXPECT_EQ(app->editProgram, "");
    EXPECT_EQ(app->mergeProgram, "/usr/bin/meld");
}

TEST_F(ClientAppTest, EverySettingSurvivesSaveAndTheNextStartWithItsStoredForm)
{
    app->LoadSettings();
    CClientApp &a = *app;
    a.windowLeft = -7;
    a.columnWidths[6] = 321;
    a.reverseSort = 1;
    a.proxy = "proxy.example";
    a.proxyPort = 8080;
    a.useHttpProxy = true;
    a.fileTypes = "Text(*.txt),C(*.c;*.h)";
    a.serversToKeep = 3;
    a.autoConnect = true;
    a.diffProgram = "/usr/bin/kdiff3";
    a.editProgram = "/usr/bin/vi";
    a.useDefaultSystemApplicationForEdit = false;
    a.handleModifiedLocalFiles = "覆盖";
    a.endOfLine = "Unix EOL (\\n)";
    a.mwSaveLines = 0;
    a.updateFileList = true;
    a.fileEditAndView = false;
    a.useCompression = false;
    a.keepCheckedOut = true;
    a.viewStatusColumn = false;
    a.displayPinStatus = false;
    a.lastServer = "vss.example";
    ASSERT_TRUE(a.SaveSettings());

    const auto left = Stored("Window Left");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->type, ValueType::DWord);
    const std::pair<const char *, const char *> forms[] = {
        {"Auto Connect", "on"},       {"Remember Password", "off"}, {"Use Compression", "off"},
        {"Keep Checked Out", "yes"},  {"Show Share Icon", "yes"},   {"Display Pin Status", "no"},
        {"Use HTTP Proxy", "yes"},    {"Last Server", "vss.example"},
        {"Use Default System Application For Edit", "off"},
    };
    for (const auto &[name, text] : forms) {
        const auto value = Stored(name);
        ASSERT_TRUE(value) << name;
        EXPECT_EQ(value->type, ValueType::String) << name;
        EXPECT_EQ(value->bytes, text) << name;
    }

    Reopen();
    app->LoadSettings();
    const CClientApp &b = *app;
    EXPECT_EQ(b.windowLeft, -7);
    EXPECT_EQ(b.columnWidths[6], 321);
    EXPECT_EQ(b.reverseSort, 1);
    EXPECT_EQ(b.proxy, "proxy.example");
    EXPECT_EQ(b.proxyPort, 8080);
    EXPECT_TRUE(b.useHttpProxy);
    EXPECT_EQ(b.fileTypes, "Text(*.txt),C(*.c;*.h)");
    EXPECT_EQ(b.serversToKeep, 3);
    EXPECT_TRUE(b.autoConnect);
    EXPECT_EQ(b.diffProgram, "/usr/bin/kdiff3");
    EXPECT_EQ(b.editProgram, "/usr/bin/vi");
    EXPECT_FALSE(b.useDefaultSystemApplicationForEdit);
    EXPECT_EQ(b.handleModifiedLocalFiles, "覆盖");
    EXPECT_EQ(b.endOfLine, "Unix EOL (\\n)");
    EXPECT_EQ(b.mwSaveLines, 0);
    EXPECT_TRUE(b.updateFileList);
    EXPECT_FALSE(b.fileEditAndView);
    EXPECT_FALSE(b.useCompression);
    EXPECT_TRUE(b.keepCheckedOut);
    EXPECT_FALSE(b.viewStatusColumn);
    EXPECT_FALSE(b.displayPinStatus);
    EXPECT_EQ(b.lastServer, "vss.example");
}

TEST_F(ClientAppTest, OlderSingleServerValuesBecomeARememberedConnectionAndTheLastServer)
{
    Write("Server", "old.example");
    Write("Last Port", "2000");
    Write("Database", "Main");
    Write("Username", "alice");
    app->LoadSettings();
    EXPECT_EQ(app->lastServer, "old.example");
    ASSERT_EQ(app->connections.count("old.example"), 1u);
    EXPECT_EQ(app->connections["old.example"].ToText(), "old.example|2000|alice|Main");

    // Incomplete older values name the last server but remember nothing.
    Reopen();
    store->Delete(kClientSettingsKey, "Database");
    app->LoadSettings();
    EXPECT_EQ(app->lastServer, "old.example");
    EXPECT_TRUE(app->connections.empty());

    // A "Last Server" of its own wins over the older values.
    Write("Last Server", "new.example");
    Write("Database", "Main");
    app->LoadSettings();
    EXPECT_EQ(app->lastServer, "new.example");
    EXPECT_TRUE(app->connections.empty());
}

TEST_F(ClientAppTest, RememberedServersAreNumberedSkippingIncompleteOnesAndLimitedAtStart)
{
    app->LoadSettings();
    app->connections["a"] = Entry("a|1|ann|Main", "");
    app->connections["b"] = Entry("b|2||Main", "");  // no user name: not saved
    app->connections["c"] = Entry("c|3|cid|Main", "");
    Write("Connection7", "stale|9|x|y");  // beyond the ones written: left as it is
    ASSERT_TRUE(app->SaveSettings());
    EXPECT_EQ(Stored("Connection0")->bytes, "a|1|ann|Main");
    EXPECT_EQ(Stored("Connection1")->bytes, "c|3|cid|Main");
    EXPECT_FALSE(Stored("Connection2"));
    EXPECT_EQ(Stored("Connection7")->bytes, "stale|9|x|y");

    store->WriteInteger(kClientSettingsKey, "Servers To Keep", 1);
    Reopen();
    app->LoadSettings();
    ASSERT_EQ(app->connections.size(), 1u);
    EXPECT_EQ(app->connections.begin()->second.ToText(), "a|1|ann|Main");
}

TEST_F(ClientAppTest, StoredPasswordIsBinaryAndTheFileHoldsNoClearText)
{
    app->LoadSettings();
    app->rememberPassword = true;
    app->connections["vss.example"] = Entry("vss.example|2000|alice|Main", "Pa55-word");
    ASSERT_TRUE(app->SaveSettings());
    const auto stored = Stored("Password0");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, ValueType::Binary);
    EXPECT_EQ(stored->bytes.find("Pa55-word"), std::string::npos);
    const std::string text = FileText();
    EXPECT_NE(text.find("\"Password0\"=hex:"), std::string::npos);
    EXPECT_EQ(text.find("Pa55"), std::string::npos) << "password in clear in the settings file";

    Reopen();
    app->LoadSettings();
    EXPECT_TRUE(app->connections["vss.example"].GetPassword() == "Pa55-word") << "password lost";

    // Without the key the stored password reads as empty: the connect dialog will ask.
    ASSERT_TRUE(std::filesystem::remove(protection.KeyFile()));
    Reopen();
    app->LoadSettings();
    EXPECT_TRUE(app->connections["vss.example"].GetPassword().empty());
    EXPECT_EQ(app->connections["vss.example"].ToText(), "vss.example|2000|alice|Main");
}

TEST_F(ClientAppTest, RememberPasswordOffDeletesThePasswordsOfSavedEntries)
{
    store->WriteBinary(kClientSettingsKey, "Password0", "old");
    store->WriteBinary(kClientSettingsKey, "Password1", "old");
    store->WriteBinary(kClientSettingsKey, "Password4", "beyond");
    app->LoadSettings();
    app->connections["a"] = Entry("a|1|ann|Main", "x");
    app->connections["b"] = Entry("b|1|bob|Main", "y");
    ASSERT_TRUE(app->SaveSettings());
    EXPECT_FALSE(Stored("Password0"));
    EXPECT_FALSE(Stored("Password1"));
    EXPECT_TRUE(Stored("Password4"));
}

TEST_F(ClientAppTest, ScrambledPasswordOfOlderVersionsIsReadOnceAndReplacedByAProtectedOne)
{
    // Scrambling XORs the low bytes of the fixed-seed generator (state = state * 214013 +
    // 2531011 from 58031746, value (state >> 16) & 0x7FFF); these vectors were computed apart
    // from the code under test.
    EXPECT_EQ(ScrambleLegacyPassword("secret"), "\x95\xc0\x83\xca\xa2\x30");
    EXPECT_EQ(ScrambleLegacyPassword(ScrambleLegacyPassword("abc")), "abc");
    // A string value is text in the store; this password scrambles to the text "Tvn-42".
    const std::string password = "\xb2\xd3\x8e\x95\xf3\x76";
    ASSERT_EQ(ScrambleLegacyPassword(password), "Tvn-42");

    Write("Remember Password", "on");
    Write("Connection0", "h|1|u|d");
    Write("Password0", "Tvn-42");
    app->LoadSettings();
    EXPECT_TRUE(app->connections["h"].GetPassword() == password) << "scrambled password not read";
    ASSERT_TRUE(app->SaveSettings());
    EXPECT_EQ(Stored("Password0")->type, ValueType::Binary);
    Reopen();
    app->LoadSettings();
    EXPECT_TRUE(app->connections["h"].GetPassword() == password) << "migrated password lost";
}

TEST_F(ClientAppTest, PasswordThatCannotBeProtectedIsNotRememberedAndTheUserIsTold)
{
    Write("Password0", "Tvn-42");  // an older scrambled form must not stay
    app->LoadSettings();
    app->rememberPassword = true;
    app->connections["h"] = Entry("h|1|u|d", "secret");
    ASSERT_TRUE(std::filesystem::create_directories(dir.filePath("keys").toStdString()));
    ASSERT_EQ(chmod(dir.filePath("keys").toLocal8Bit().constData(), 0755), 0);  // not private

    prompts.ExpectMessage("无法加密保存密码，密码没有被记住。");
    EXPECT_TRUE(app->SaveSettings());
    EXPECT_FALSE(Stored("Password0"));
    EXPECT_EQ(Stored("Connection0")->bytes, "h|1|u|d");
    EXPECT_EQ(FileText().find("secret"), std::string::npos);
}

TEST_F(ClientAppTest, GetProfileSwitchIsOnExactlyForOn)
{
    EXPECT_TRUE(app->GetProfileSwitch("Nothing Stored", true));
    EXPECT_FALSE(app->GetProfileSwitch("Nothing Stored", false));
    Write("Some Switch", "On");
    EXPECT_FALSE(app->GetProfileSwitch("Some Switch", true));
    Write("Some Switch", "on");
    EXPECT_TRUE(app->GetProfileSwitch("Some Switch", false));
}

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
    ASSERT_TRUE(app->InitInstance(hooks));
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"frame", "auto-connect"}));
    EXPECT_TRUE(app->autoConnect) << "settings are loaded before the frame exists";
    EXPECT_EQ(app->programFolder, CClientApp::FindProgramFolder());
    EXPECT_EQ(app->diffProgram, app->programFolder + "/plxm");
    ASSERT_TRUE(app->stateMutex);
    EXPECT_NE(app->stateMutex->LockFile().find("TvnMutex"), std::string::npos);

    app->windowLeft = 42;
    EXPECT_EQ(app->ExitInstance(), 0);
    EXPECT_FALSE(app->stateMutex);
    EXPECT_EQ(hooks.calls.back(), "temporary files");
    EXPECT_EQ(store->ReadInteger(kClientSettingsKey, "Window Left", 0), 42);
}

TEST_F(ClientAppTest, StartUpStopsWhenTheFrameCannotBeCreated)
{
    RecordingHooks hooks;
    hooks.frameCreated = false;
    EXPECT_FALSE(app->InitInstance(hooks));
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"frame"}));
}

}  // namespace
