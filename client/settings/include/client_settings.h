#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "server_entry.h"

namespace platform {
class ProtectedData;
class SettingsStore;
}  // namespace platform

// The registry location of the client's settings: registry key "Telvane", profile "Telvane",
// section "Settings". The plug-in reads and writes the same section.
inline constexpr char kClientSettingsKey[] = "SOFTWARE\\Telvane\\Telvane\\Settings";

// One value of the settings table: an integer, a switch or a text.
using SettingValue = std::variant<int, bool, std::string>;

// A default of a program's own for one key of the table. The plug-in reads and writes the same
// section with defaults that differ from the graphical client's.
struct SettingDefault
{
    std::string key;
    SettingValue value;
};

// Every user setting of the graphical client for the whole run and the remembered servers, read
// from and written to the current user's settings store. The plug-in uses it without the
// application object, with defaults of its own.
//
// The programs of the suite share one settings section but not their defaults, so each writes
// back only what it read from the store or what changed while it ran: a key that is absent from
// the store and still holds this program's default is never written, and the next program finds
// it absent and takes its own default.
class ClientSettings
{
public:
    // `store` is the current user's settings (one file for client, plug-in and tool);
    // `protection` keeps the stored passwords. `ownDefaults` replace the defaults of the
    // graphical client for their keys; a key the table does not have, or a value of another kind
    // than the key's, throws std::invalid_argument.
    ClientSettings(platform::SettingsStore &store, const platform::ProtectedData &protection,
                   std::vector<SettingDefault> ownDefaults = {});
    ClientSettings(const ClientSettings &) = delete;
    ClientSettings &operator=(const ClientSettings &) = delete;

    // Reads the table: a value stored in the key's form counts as read, anything else (absent,
    // of another type) gives the default. "Diff Program" empty or "WinDiff" is the suite's own
    // tool.
    void LoadSettings();
    // Writes the values that were read and those that now differ from what LoadSettings gave
    // them (without a LoadSettings: from the defaults); written values count as read from then
    // on. The remembered servers that are complete are always written, "Last Server" by the same
    // rule as the table. False when the settings could not be written. A password that cannot
    // be protected is not remembered, and the user is told so.
    bool SaveSettings();

    // An on/off value of the section: true exactly when the stored text is "on".
    bool GetProfileSwitch(std::string_view key, bool defaultOn) const;

    bool StorePassword(std::string_view valueName, std::string_view password,
                       std::string *error = nullptr);
    std::string LoadPassword(std::string_view valueName) const;

    // The folder of the running program.
    static std::string FindProgramFolder();
    // The default of the program settings: the suite's diff and merge tool beside the client.
    std::string ToolInProgramFolder() const;

    std::string programFolder;
    ConnectionMap connections;
    std::string lastServer;

    // The settings, named after their keys; LoadSettings gives each its stored value or the
    // default of the settings table.
    int windowLeft = 0;
    int windowRight = 0;
    int windowTop = 0;
    int windowBottom = 0;
    int treeViewWidth = 0;
    int treeViewHeight = 0;
    std::array<int, 7> columnWidths{};
    int sortColumn = 0;
    int reverseSort = 0;
    std::string proxy;
    int proxyPort = 0;
    bool useHttpProxy = false;
    std::string fileTypes;
    int serversToKeep = 0;
    bool rememberPassword = false;
    bool autoConnect = false;
    std::string diffProgram;
    std::string projectDiffProgram;
    std::string editProgram;
    // On: view and edit start the configured "Edit Program"; off: the program registered for
    // the file type. The options page shows the inverse.
    bool useDefaultSystemApplicationForEdit = false;
    std::string mergeProgram;
    std::string setTimeLocalFiles;
    std::string handleModifiedLocalFiles;
    bool promptForModifiedLocalFiles = false;
    bool ignoreEditedFiles = false;
    bool showResolveStatusWarning = false;
    std::string endOfLine;
    std::string doubleClickFiles;
    int mwSaveLines = 0;
    int updateMinutes = 0;
    int keepAliveUpdateMinutes = 0;
    bool updateFileList = false;
    bool sendKeepAlive = false;
    bool projectGetLatestVersion = false;
    bool projectCheckOut = false;
    bool projectUndoCheckOut = false;
    bool projectDeploy = false;
    bool fileGetLatestVersion = false;
    bool fileCheckOut = false;
    bool fileUndoCheckOut = false;
    bool fileEditAndView = false;
    bool useCompression = false;
    bool useChecksums = false;
    bool keepCheckedOut = false;
    bool showShareIcon = false;
    bool viewUserColumn = false;
    bool viewLocalColumn = false;
    bool viewRemoteColumn = false;
    bool viewLocalVersionColumn = false;
    bool viewRemoteVersionColumn = false;
    bool viewStatusColumn = false;
    bool dontReplaceLocalCopy = false;
    bool dontReplaceLocalCopyDuringUndo = false;
    bool removeAfterCheckIn = false;
    bool recurseProjects = false;
    bool makeFilesReadOnly = false;
    bool displayPinStatus = false;

private:
    // What LoadSettings found for one key: whether the store held it in the key's form, and the
    // value it gave the member.
    struct LoadedValue
    {
        bool read = false;
        SettingValue value;
    };

    void LoadRememberedServers();
    // False when a password could not be protected.
    bool SaveRememberedServers();

    platform::SettingsStore &m_store;
    const platform::ProtectedData &m_protection;
    std::vector<SettingDefault> m_ownDefaults;
    // By the position of the key in the table; empty before LoadSettings.
    std::vector<LoadedValue> m_loaded;
    LoadedValue m_loadedLastServer{false, std::string()};
};

// The "File Types" default: add-files dialog filters, with its leading blank.
extern const char kDefaultFileTypes[];
