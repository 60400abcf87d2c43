#include "client_settings.h"

#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "platform/protected_data.h"
#include "platform/settings_store.h"
#include "scripted_prompts.h"
#include "stored_password.h"

namespace {

using platform::SettingsStore;
using platform::ValueType;

// One settings file, one key folder and one settings object; Reopen() starts the next run
// of the program on the same files.
class ClientSettingsTest : public ::testing::Test
{
protected:
    ClientSettingsTest() { Reopen(); }

    void Reopen()
    {
        settings.reset();
        store = std::make_unique<SettingsStore>(SettingsFile());
        settings = std::make_unique<ClientSettings>(*store, protection);
        settings->programFolder = "/opt/tvn";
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
    std::unique_ptr<ClientSettings> settings;
};

// Every member as the graphical client's defaults give it, with the program folder "/opt/tvn".
void ExpectClientDefaults(const ClientSettings &a)
{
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
    EXPECT_TRUE(a.lastServer.empty());
}

// The names of the values in a settings file's text.
std::vector<std::string> ValueNames(const std::string &fileText)
{
    std::vector<std::string> names;
    size_t at = 0;
    while ((at = fileText.find("\n\"", at)) != std::string::npos) {
        const size_t end = fileText.find('"', at + 2);
        names.push_back(fileText.substr(at + 2, end - at - 2));
        at = end;
    }
    return names;
}

std::string GoldenDefaultsFile()
{
    QFile golden(QString::fromUtf8(std::getenv("TVN_SOURCE_DIR")) +
                 "/client/settings/tests/fixtures/default_settings.reg");
    EXPECT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    return golden.readAll().toStdString();
}

TEST_F(ClientSettingsTest, EmptyStoreGivesTheDefaultsOfTheTableAndSavingWritesNone)
{
    settings->LoadSettings();
    ExpectClientDefaults(*settings);
    // Nothing was read and nothing changed: another program of the suite will find every key
    // absent and take its own defaults.
    ASSERT_TRUE(settings->SaveSettings());
    const std::vector<std::string> names = ValueNames(GoldenDefaultsFile());
    ASSERT_GT(names.size(), 60u);
    for (const std::string &name : names)
        EXPECT_FALSE(Stored(name)) << name;
}

// The committed file holds every key of the table in its type and stored form, with its default.
// Loaded, it gives every default; saved into a store emptied after the load, exactly what was
// read comes back, byte for byte. Renaming a key or changing its type or stored form shows up as
// a difference to the committed file.
TEST_F(ClientSettingsTest, CommittedDefaultsFileIsReadAndWrittenBackWhole)
{
    const std::string golden = GoldenDefaultsFile();
    {
        QFile file(QString::fromStdString(SettingsFile()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(golden.data(), static_cast<qint64>(golden.size()));
    }
    Reopen();
    settings->LoadSettings();
    ExpectClientDefaults(*settings);
    for (const std::string &name : ValueNames(golden))
        store->Delete(kClientSettingsKey, name);
    ASSERT_TRUE(settings->SaveSettings());
    EXPECT_EQ(FileText(), golden);
}

// The plug-in shares the section with defaults of its own. Run first, on an empty file, it writes
// back only what its user changed, and the client then finds its own defaults.
TEST_F(ClientSettingsTest, ProgramWithOtherDefaultsLeavesTheClientItsDefaults)
{
    const std::vector<SettingDefault> plugInDefaults = {
        {"Proxy Port", 8080},
        {"Servers To Keep", 5},
        {"Merge Program", std::string()},
        {"Diff Program", std::string("WinDiff")},
        {"Prompt for Modified Local Files", false},
        {"Make files read-only", false},
    };
    {
        ClientSettings plugIn(*store, protection, plugInDefaults);
        plugIn.programFolder = "/opt/tvn";
        plugIn.LoadSettings();
        EXPECT_EQ(plugIn.proxyPort, 8080);
        EXPECT_EQ(plugIn.serversToKeep, 5);
        EXPECT_EQ(plugIn.mergeProgram, "");
        EXPECT_EQ(plugIn.diffProgram, "/opt/tvn/plxm") << "\"WinDiff\" is the suite's own tool here";
        EXPECT_FALSE(plugIn.promptForModifiedLocalFiles);
        EXPECT_FALSE(plugIn.makeFilesReadOnly);
        plugIn.updateMinutes = 9;  // what its user changed on its options page
        ASSERT_TRUE(plugIn.SaveSettings());
    }
    EXPECT_EQ(FileText(), "Windows Registry Editor Version 5.00\n\n"
                          "[HKEY_CURRENT_USER\\SOFTWARE\\Telvane\\Telvane\\Settings]\n"
                          "\"Update Minutes\"=dword:00000009\n\n");

    Reopen();
    settings->LoadSettings();
    EXPECT_EQ(settings->updateMinutes, 9);
    settings->updateMinutes = 5;
    ExpectClientDefaults(*settings);
}

TEST_F(ClientSettingsTest, ValuesReadOrChangedAreWrittenBackAndOthersLeftAlone)
{
    store->WriteInteger(kClientSettingsKey, "Proxy Port", 3124);  // the default, but stored
    Write("Update Minutes", "10");                                 // not in the key's form
    settings->LoadSettings();
    settings->autoConnect = true;
    settings->sendKeepAlive = true;
    settings->sendKeepAlive = false;  // changed back: nothing to write
    // Another program writes a key this one did not read.
    {
        SettingsStore other(SettingsFile());
        other.WriteInteger(kClientSettingsKey, "Servers To Keep", 5);
        ASSERT_TRUE(other.Flush());
    }
    ASSERT_TRUE(settings->SaveSettings());
    EXPECT_EQ(Stored("Proxy Port")->number, 3124u);
    EXPECT_EQ(Stored("Auto Connect")->bytes, "on");
    EXPECT_EQ(Stored("Update Minutes")->bytes, "10") << "an unreadable value is not replaced by a default";
    EXPECT_FALSE(Stored("Send KeepAlive"));
    EXPECT_FALSE(Stored("Window Left"));
    Reopen();
    EXPECT_EQ(Stored("Servers To Keep")->number, 5u) << "the other program's value was overwritten";

    // A value written once is the store's from then on: a later change back to the default is
    // written too.
    settings->LoadSettings();
    settings->autoConnect = false;
    ASSERT_TRUE(settings->SaveSettings());
    EXPECT_EQ(Stored("Auto Connect")->bytes, "off");
}

TEST_F(ClientSettingsTest, DefaultOfAnotherProgramMustNameAKeyOfItsKind)
{
    EXPECT_THROW(ClientSettings(*store, protection, {{"No Such Key", 1}}), std::invalid_argument);
    EXPECT_THROW(ClientSettings(*store, protection, {{"Proxy Port", std::string("8080")}}),
                 std::invalid_argument);
    EXPECT_THROW(ClientSettings(*store, protection, {{"Auto Connect", 1}}), std::invalid_argument);
}

TEST_F(ClientSettingsTest, SwitchesReadOnOffExactlyAndYesNoInAnyCase)
{
    struct Case
    {
        const char *key;
        const char *stored;
        bool ClientSettings::*member;
        bool expected;
    };
    const Case cases[] = {
        {"Auto Connect", "on", &ClientSettings::autoConnect, true},
        {"Auto Connect", "On", &ClientSettings::autoConnect, false},
        {"Remember Password", "ON", &ClientSettings::rememberPassword, false},
        {"File Check Out", "off", &ClientSettings::fileCheckOut, false},
        {"File Check Out", "Off", &ClientSettings::fileCheckOut, false},
        {"Use Default System Application For Edit", "", &ClientSettings::useDefaultSystemApplicationForEdit, false},
        {"Update File List", "On", &ClientSettings::updateFileList, true},
        {"Send KeepAlive", "ON", &ClientSettings::sendKeepAlive, true},
        {"Use Compression", "Off", &ClientSettings::useCompression, false},
        {"Use Checksums", "oN", &ClientSettings::useChecksums, true},
        {"Use HTTP Proxy", "YES", &ClientSettings::useHttpProxy, true},
        {"Use HTTP Proxy", "Yes", &ClientSettings::useHttpProxy, true},
        {"Use HTTP Proxy", "on", &ClientSettings::useHttpProxy, false},
        {"Show Share Icon", "No", &ClientSettings::showShareIcon, false},
        {"Show Share Icon", "yes ", &ClientSettings::showShareIcon, false},
        {"Make files read-only", "1", &ClientSettings::makeFilesReadOnly, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = \"" + c.stored + "\"");
        store->Delete(kClientSettingsKey, c.key);
        Write(c.key, c.stored);
        settings->LoadSettings();
        EXPECT_EQ((*settings).*c.member, c.expected);
        store->Delete(kClientSettingsKey, c.key);
    }
}

TEST_F(ClientSettingsTest, UnreadableIntegerTakesItsDefaultAndEmptyOrWinDiffDiffProgramTheTool)
{
    Write("Update Minutes", "10");  // a string, not a number
    store->WriteBinary(kClientSettingsKey, "MW Save Lines", "\x05");
    store->WriteInteger(kClientSettingsKey, "Proxy Port", 8080);
    store->WriteInteger(kClientSettingsKey, "Sort Column", static_cast<uint32_t>(-2));
    Write("Diff Program", "");
    Write("Project Diff Program", "WinDiff");  // only the file comparison means the tool by it
    Write("File Types", "");
    Write("Edit Program", "");
    Write("Merge Program", "/usr/bin/meld");
    settings->LoadSettings();
    EXPECT_EQ(settings->updateMinutes, 5);
    EXPECT_EQ(settings->mwSaveLines, 500);
    EXPECT_EQ(settings->proxyPort, 8080);
    EXPECT_EQ(settings->sortColumn, -2);
    EXPECT_EQ(settings->diffProgram, "/opt/tvn/plxm");
    EXPECT_EQ(settings->projectDiffProgram, "WinDiff");
    EXPECT_EQ(settings->fileTypes, kDefaultFileTypes);
    Write("Diff Program", "WinDiff");
    settings->LoadSettings();
    EXPECT_EQ(settings->diffProgram, "/opt/tvn/plxm");
    EXPECT_EQ(settings->editProgram, "");
    EXPECT_EQ(settings->mergeProgram, "/usr/bin/meld");
}

TEST_F(ClientSettingsTest, EverySettingSurvivesSaveAndTheNextStartWithItsStoredForm)
{
    settings->LoadSettings();
    ClientSettings &a = *settings;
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
    a.showShareIcon = false;
    a.viewStatusColumn = false;
    a.displayPinStatus = false;
    a.lastServer = "tvn.example";
    ASSERT_TRUE(a.SaveSettings());

    const auto left = Stored("Window Left");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->type, ValueType::DWord);
    const std::pair<const char *, const char *> forms[] = {
        {"Auto Connect", "on"},      {"Use Compression", "off"},   {"Keep Checked Out", "yes"},
        {"Show Share Icon", "no"},   {"Display Pin Status", "no"}, {"Use HTTP Proxy", "yes"},
        {"Last Server", "tvn.example"}, {"Use Default System Application For Edit", "off"},
    };
    for (const auto &[name, text] : forms) {
        const auto value = Stored(name);
        ASSERT_TRUE(value) << name;
        EXPECT_EQ(value->type, ValueType::String) << name;
        EXPECT_EQ(value->bytes, text) << name;
    }

    Reopen();
    settings->LoadSettings();
    const ClientSettings &b = *settings;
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
    EXPECT_FALSE(b.showShareIcon);
    EXPECT_FALSE(b.viewStatusColumn);
    EXPECT_FALSE(b.displayPinStatus);
    EXPECT_EQ(b.lastServer, "tvn.example");
}

TEST_F(ClientSettingsTest, OlderSingleServerValuesBecomeARememberedConnectionAndTheLastServer)
{
    Write("Server", "old.example");
    Write("Last Port", "2000");
    Write("Database", "Main");
    Write("Username", "alice");
    settings->LoadSettings();
    EXPECT_EQ(settings->lastServer, "old.example");
    ASSERT_EQ(settings->connections.count("old.example"), 1u);
    EXPECT_EQ(settings->connections["old.example"].ToText(), "old.example|2000|alice|Main");

    // Incomplete older values name the last server but remember nothing.
    Reopen();
    store->Delete(kClientSettingsKey, "Database");
    settings->LoadSettings();
    EXPECT_EQ(settings->lastServer, "old.example");
    EXPECT_TRUE(settings->connections.empty());

    // A "Last Server" of its own wins over the older values.
    Write("Last Server", "new.example");
    Write("Database", "Main");
    settings->LoadSettings();
    EXPECT_EQ(settings->lastServer, "new.example");
    EXPECT_TRUE(settings->connections.empty());
}

TEST_F(ClientSettingsTest, RememberedServersAreNumberedSkippingIncompleteOnesAndLimitedAtStart)
{
    settings->LoadSettings();
    settings->connections["a"] = Entry("a|1|ann|Main", "");
    settings->connections["b"] = Entry("b|2||Main", "");  // no user name: not saved
    settings->connections["c"] = Entry("c|3|cid|Main", "");
    Write("Connection7", "stale|9|x|y");  // beyond the ones written: left as it is
    ASSERT_TRUE(settings->SaveSettings());
    EXPECT_EQ(Stored("Connection0")->bytes, "a|1|ann|Main");
    EXPECT_EQ(Stored("Connection1")->bytes, "c|3|cid|Main");
    EXPECT_FALSE(Stored("Connection2"));
    EXPECT_EQ(Stored("Connection7")->bytes, "stale|9|x|y");

    store->WriteInteger(kClientSettingsKey, "Servers To Keep", 1);
    Reopen();
    settings->LoadSettings();
    ASSERT_EQ(settings->connections.size(), 1u);
    EXPECT_EQ(settings->connections.begin()->second.ToText(), "a|1|ann|Main");
}

TEST_F(ClientSettingsTest, StoredPasswordIsBinaryAndTheFileHoldsNoClearText)
{
    settings->LoadSettings();
    settings->rememberPassword = true;
    settings->connections["tvn.example"] = Entry("tvn.example|2000|alice|Main", "Pa55-word");
    ASSERT_TRUE(settings->SaveSettings());
    const auto stored = Stored("Password0");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, ValueType::Binary);
    EXPECT_EQ(stored->bytes.find("Pa55-word"), std::string::npos);
    const std::string text = FileText();
    EXPECT_NE(text.find("\"Password0\"=hex:"), std::string::npos);
    EXPECT_EQ(text.find("Pa55"), std::string::npos) << "password in clear in the settings file";

    Reopen();
    settings->LoadSettings();
    EXPECT_TRUE(settings->connections["tvn.example"].GetPassword() == "Pa55-word") << "password lost";

    // Without the key the stored password reads as empty: the connect dialog will ask.
    ASSERT_TRUE(std::filesystem::remove(protection.KeyFile()));
    Reopen();
    settings->LoadSettings();
    EXPECT_TRUE(settings->connections["tvn.example"].GetPassword().empty());
    EXPECT_EQ(settings->connections["tvn.example"].ToText(), "tvn.example|2000|alice|Main");
}

TEST_F(ClientSettingsTest, RememberPasswordOffDeletesThePasswordsOfSavedEntries)
{
    store->WriteBinary(kClientSettingsKey, "Password0", "old");
    store->WriteBinary(kClientSettingsKey, "Password1", "old");
    store->WriteBinary(kClientSettingsKey, "Password4", "beyond");
    settings->LoadSettings();
    settings->connections["a"] = Entry("a|1|ann|Main", "x");
    settings->connections["b"] = Entry("b|1|bob|Main", "y");
    ASSERT_TRUE(settings->SaveSettings());
    EXPECT_FALSE(Stored("Password0"));
    EXPECT_FALSE(Stored("Password1"));
    EXPECT_TRUE(Stored("Password4"));
}

TEST_F(ClientSettingsTest, ScrambledPasswordOfOlderVersionsIsReadOnceAndReplacedByAProtectedOne)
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
    settings->LoadSettings();
    EXPECT_TRUE(settings->connections["h"].GetPassword() == password) << "scrambled password not read";
    ASSERT_TRUE(settings->SaveSettings());
    EXPECT_EQ(Stored("Password0")->type, ValueType::Binary);
    Reopen();
    settings->LoadSettings();
    EXPECT_TRUE(settings->connections["h"].GetPassword() == password) << "migrated password lost";
}

// An older version wrote the scrambled bytes as a string value, one character per byte; "secret"
// scrambles to bytes from 0x80 up, which only survive as such characters.
TEST_F(ClientSettingsTest, ScrambledPasswordWithBytesBeyondAsciiIsMigratedToAProtectedOne)
{
    ASSERT_EQ(ScrambleLegacyPassword("secret"), "\x95\xc0\x83\xca\xa2\x30");
    {
        QFile file(QString::fromStdString(SettingsFile()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Windows Registry Editor Version 5.00\r\n\r\n"
                   "[HKEY_CURRENT_USER\\SOFTWARE\\Telvane\\Telvane\\Settings]\r\n"
                   "\"Remember Password\"=\"on\"\r\n"
                   "\"Connection0\"=\"h|1|u|d\"\r\n"
                   "\"Password0\"=hex(1):95,00,c0,00,83,00,ca,00,a2,00,30,00,00,00\r\n"
                   "\"Connection1\"=\"k|1|u|d\"\r\n"
                   "\"Password1\"=\"\xc2\x95\xc3\x80\xc2\x83\xc3\x8a\xc2\xa2\x30\"\r\n");
    }
    Reopen();
    settings->LoadSettings();
    EXPECT_TRUE(settings->connections["h"].GetPassword() == "secret") << "hex form not unscrambled";
    EXPECT_TRUE(settings->connections["k"].GetPassword() == "secret") << "quoted form not unscrambled";
    ASSERT_TRUE(settings->SaveSettings());
    EXPECT_EQ(Stored("Password0")->type, ValueType::Binary);
    EXPECT_EQ(Stored("Password1")->type, ValueType::Binary);
    EXPECT_EQ(FileText().find("secret"), std::string::npos);
    Reopen();
    settings->LoadSettings();
    EXPECT_TRUE(settings->connections["h"].GetPassword() == "secret") << "migrated password lost";
    EXPECT_TRUE(settings->connections["k"].GetPassword() == "secret") << "migrated password lost";
}

TEST_F(ClientSettingsTest, PasswordThatCannotBeProtectedIsNotRememberedAndTheUserIsTold)
{
    Write("Password0", "Tvn-42");  // an older scrambled form must not stay
    settings->LoadSettings();
    settings->rememberPassword = true;
    settings->connections["h"] = Entry("h|1|u|d", "secret");
    ASSERT_TRUE(std::filesystem::create_directories(dir.filePath("keys").toStdString()));
    ASSERT_EQ(chmod(dir.filePath("keys").toLocal8Bit().constData(), 0755), 0);  // not private

    prompts.ExpectMessage("无法加密保存密码，密码没有被记住。");
    EXPECT_TRUE(settings->SaveSettings());
    EXPECT_FALSE(Stored("Password0"));
    EXPECT_EQ(Stored("Connection0")->bytes, "h|1|u|d");
    EXPECT_EQ(FileText().find("secret"), std::string::npos);
}

TEST_F(ClientSettingsTest, GetProfileSwitchIsOnExactlyForOn)
{
    EXPECT_TRUE(settings->GetProfileSwitch("Nothing Stored", true));
    EXPECT_FALSE(settings->GetProfileSwitch("Nothing Stored", false));
    Write("Some Switch", "On");
    EXPECT_FALSE(settings->GetProfileSwitch("Some Switch", true));
    Write("Some Switch", "on");
    EXPECT_TRUE(settings->GetProfileSwitch("Some Switch", false));
}

}  // namespace
