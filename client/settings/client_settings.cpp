#include "client_settings.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>
#include <vector>

#include "no_case.h"
#include "platform/prompts.h"
#include "platform/settings_store.h"
#include "stored_password.h"

const char kDefaultFileTypes[] =
    " 所有文件(*.*),Visual Basic(*.bas;*.cls;*.frm;*.frx;*.res;*.vbp;*.mak),"
    "Visual C++(*.cpp;*.c;*.hpp;*.h;*.rc;*.mak),"
    "Visual FoxPro(*.h;*.pjt;*.pjx;*.prg;*.frx;*.frt;*.scx;*.sct;*.vcx;*.vct;*.lbx;*.lbt;*.qpr;"
    "*.mnx;*.mnt),Visual Test(*.mst;*.inc)";

namespace {

// Every remembered server is one lookup at start; a damaged "Servers To Keep" must not turn
// start-up into a billion of them.
constexpr int kMaxServersToKeep = 1000;

const char kPasswordNotRemembered[] = "无法加密保存密码，密码没有被记住。";
const char kSettingsNotSaved[] = "无法保存设置。";

enum class Form {
    Integer,
    Text,
    TextOrDefault,  // a present but empty text also takes the default
    DiffProgram,    // an empty text or "WinDiff" (the plug-in's default) is the suite's own tool
    OnOffExact,     // "on" exactly
    OnOff,          // "on" in any letter case
    YesNo,          // "yes" in any letter case
};

struct Setting
{
    const char *key;
    Form form;
    std::variant<int *, bool *, std::string *> target;
    SettingValue fallback;
};

Setting Integer(const char *key, int &target, int fallback)
{
    return {key, Form::Integer, &target, fallback};
}

Setting Text(const char *key, std::string &target, std::string fallback, Form form = Form::Text)
{
    return {key, form, &target, std::move(fallback)};
}

Setting Switch(const char *key, Form form, bool &target, bool fallback)
{
    return {key, form, &target, fallback};
}

// The settings table in its order; the remembered servers follow it (they need "Servers To
// Keep" and "Remember Password").
std::vector<Setting> SettingsTable(ClientSettings &a)
{
    const std::string tool = a.ToolInProgramFolder();
    const int columnDefaults[7] = {180, 60, 130, 130, 90, 90, 100};
    std::vector<Setting> table = {
        Integer("Window Left", a.windowLeft, 100),
        Integer("Window Right", a.windowRight, 900),
        Integer("Window Top", a.windowTop, 100),
        Integer("Window Botton", a.windowBottom, 700),
        Integer("Tree View Width", a.treeViewWidth, 200),
        Integer("Tree View Height", a.treeViewHeight, 400),
    };
    static const char *const columnKeys[7] = {"Column 0 Width", "Column 1 Width", "Column 2 Width",
                                              "Column 3 Width", "Column 4 Width", "Column 5 Width",
                                              "Column 6 Width"};
    for (int i = 0; i < 7; ++i)
        table.push_back(Integer(columnKeys[i], a.columnWidths[i], columnDefaults[i]));
    const std::vector<Setting> rest = {
        Integer("Sort Column", a.sortColumn, 0),
        Integer("Reverse Sort", a.reverseSort, 0),
        Text("Proxy", a.proxy, ""),
        Integer("Proxy Port", a.proxyPort, 3124),
        Switch("Use HTTP Proxy", Form::YesNo, a.useHttpProxy, false),
        Text("File Types", a.fileTypes, kDefaultFileTypes, Form::TextOrDefault),
        Integer("Servers To Keep", a.serversToKeep, 16),
        Switch("Remember Password", Form::OnOffExact, a.rememberPassword, false),
        Switch("Auto Connect", Form::OnOffExact, a.autoConnect, false),
        Text("Diff Program", a.diffProgram, tool, Form::DiffProgram),
        Text("Project Diff Program", a.projectDiffProgram, tool),
        Text("Edit Program", a.editProgram, ""),
        Switch("Use Default System Application For Edit", Form::OnOffExact,
               a.useDefaultSystemApplicationForEdit, true),
        Text("Merge Program", a.mergeProgram, tool),
        Text("Set Time Local Files", a.setTimeLocalFiles, "Current"),
        Text("Handle Modified Local Files", a.handleModifiedLocalFiles, "尝试自动合并"),
        Switch("Prompt for Modified Local Files", Form::OnOffExact, a.promptForModifiedLocalFiles,
               true),
        Switch("Ignore Edited Files", Form::OnOffExact, a.ignoreEditedFiles, false),
        Switch("Show resolve status warning", Form::OnOffExact, a.showResolveStatusWarning, true),
        Text("End-of-line", a.endOfLine, "Win EOL (\\r\\n)"),
        Text("Double-click Files", a.doubleClickFiles, "Ask"),
        Integer("MW Save Lines", a.mwSaveLines, 500),
        Integer("Update Minutes", a.updateMinutes, 5),
        Integer("KeepAlive Update Minutes", a.keepAliveUpdateMinutes, 1),
        Switch("Update File List", Form::OnOff, a.updateFileList, false),
        Switch("Send KeepAlive", Form::OnOff, a.sendKeepAlive, false),
        Switch("Project Get Latest Version", Form::OnOffExact, a.projectGetLatestVersion, true),
        Switch("Project Check Out", Form::OnOffExact, a.projectCheckOut, true),
        Switch("Project Undo Check Out", Form::OnOffExact, a.projectUndoCheckOut, true),
        Switch("Project Deploy", Form::OnOffExact, a.projectDeploy, true),
        Switch("File Get Latest Version", Form::OnOffExact, a.fileGetLatestVersion, true),
        Switch("File Check Out", Form::OnOffExact, a.fileCheckOut, true),
        Switch("File Undo Check Out", Form::OnOffExact, a.fileUndoCheckOut, true),
        Switch("File Edit And View", Form::OnOffExact, a.fileEditAndView, true),
        Switch("Use Compression", Form::OnOff, a.useCompression, true),
        Switch("Use Checksums", Form::OnOff, a.useChecksums, false),
        Switch("Keep Checked Out", Form::YesNo, a.keepCheckedOut, false),
        Switch("Show Share Icon", Form::YesNo, a.showShareIcon, true),
        Switch("View User Column", Form::YesNo, a.viewUserColumn, true),
        Switch("View Local Column", Form::YesNo, a.viewLocalColumn, true),
        Switch("View Remote Column", Form::YesNo, a.viewRemoteColumn, true),
        Switch("View Local Version Column", Form::YesNo, a.viewLocalVersionColumn, true),
        Switch("View Remote Version Column", Form::YesNo, a.viewRemoteVersionColumn, true),
        Switch("View Status Column", Form::YesNo, a.viewStatusColumn, true),
        Switch("Dont Replace Local Copy", Form::YesNo, a.dontReplaceLocalCopy, false),
        Switch("Dont Replace Local Copy During Undo", Form::YesNo, a.dontReplaceLocalCopyDuringUndo,
               false),
        Switch("Remove After Check In", Form::YesNo, a.removeAfterCheckIn, false),
        Switch("Recurse Projects", Form::YesNo, a.recurseProjects, false),
        Switch("Make files read-only", Form::YesNo, a.makeFilesReadOnly, true),
        Switch("Display Pin Status", Form::YesNo, a.displayPinStatus, true),
    };
    table.insert(table.end(), rest.begin(), rest.end());
    return table;
}

// The table with a program's own defaults in place of the client's.
std::vector<Setting> SettingsTable(ClientSettings &a, const std::vector<SettingDefault> &ownDefaults)
{
    std::vector<Setting> table = SettingsTable(a);
    for (const SettingDefault &own : ownDefaults) {
        const auto row = std::find_if(table.begin(), table.end(),
                                      [&](const Setting &s) { return own.key == s.key; });
        if (row == table.end())
            throw std::invalid_argument("no setting \"" + own.key + "\"");
        if (own.value.index() != row->fallback.index())
            throw std::invalid_argument("default of another kind for \"" + own.key + "\"");
        row->fallback = own.value;
    }
    return table;
}

const char *SwitchText(Form form, bool on)
{
    if (form == Form::YesNo)
        return on ? "yes" : "no";
    return on ? "on" : "off";
}

std::string Numbered(const char *name, int n)
{
    return name + std::to_string(n);
}

// The value a setting takes from what the store holds for it; `read` tells whether the store
// held it in the setting's form.
SettingValue Interpret(const Setting &s, const std::optional<platform::StoredValue> &stored,
                       const std::string &tool, bool &read)
{
    const platform::ValueType type =
        s.form == Form::Integer ? platform::ValueType::DWord : platform::ValueType::String;
    read = stored && stored->type == type;
    switch (s.form) {
    case Form::Integer:
        return read ? static_cast<int>(stored->number) : std::get<int>(s.fallback);
    case Form::Text:
    case Form::TextOrDefault:
    case Form::DiffProgram: {
        std::string text = read ? stored->bytes : std::get<std::string>(s.fallback);
        if (s.form == Form::TextOrDefault && text.empty())
            text = std::get<std::string>(s.fallback);
        if (s.form == Form::DiffProgram && (text.empty() || text == "WinDiff"))
            text = tool;
        return text;
    }
    case Form::OnOffExact:
    case Form::OnOff:
    case Form::YesNo: {
        if (!read)
            return std::get<bool>(s.fallback);
        if (s.form == Form::OnOffExact)
            return stored->bytes == "on";
        return tvn::EqualsNoCase(stored->bytes, s.form == Form::YesNo ? "yes" : "on");
    }
    }
    return s.fallback;
}

SettingValue Current(const Setting &s)
{
    return std::visit([](auto *target) { return SettingValue(*target); }, s.target);
}

void Assign(const Setting &s, const SettingValue &value)
{
    std::visit([&](auto *target) { *target = std::get<std::remove_reference_t<decltype(*target)>>(value); },
               s.target);
}

void Write(platform::SettingsStore &store, const Setting &s)
{
    switch (s.form) {
    case Form::Integer:
        store.WriteInteger(kClientSettingsKey, s.key, static_cast<uint32_t>(*std::get<int *>(s.target)));
        break;
    case Form::Text:
    case Form::TextOrDefault:
    case Form::DiffProgram:
        store.WriteString(kClientSettingsKey, s.key, *std::get<std::string *>(s.target));
        break;
    case Form::OnOffExact:
    case Form::OnOff:
    case Form::YesNo:
        store.WriteString(kClientSettingsKey, s.key, SwitchText(s.form, *std::get<bool *>(s.target)));
        break;
    }
}

}  // namespace

ClientSettings::ClientSettings(platform::SettingsStore &store,
                               const platform::ProtectedData &protection,
                               std::vector<SettingDefault> ownDefaults)
    : m_store(store), m_protection(protection), m_ownDefaults(std::move(ownDefaults))
{
    SettingsTable(*this, m_ownDefaults);  // refuses defaults that fit no key now, not at the first load
}

std::string ClientSettings::FindProgramFolder()
{
    std::error_code error;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
    const size_t slash = self.rfind('/');
    if (error || slash == std::string::npos)
        return ".";
    return self.substr(0, slash);
}

std::string ClientSettings::ToolInProgramFolder() const
{
    return programFolder + "/plxm";
}

void ClientSettings::LoadSettings()
{
    const std::string tool = ToolInProgramFolder();
    m_loaded.clear();
    for (const Setting &s : SettingsTable(*this, m_ownDefaults)) {
        LoadedValue loaded;
        loaded.value = Interpret(s, m_store.Read(kClientSettingsKey, s.key), tool, loaded.read);
        Assign(s, loaded.value);
        m_loaded.push_back(std::move(loaded));
    }
    LoadRememberedServers();
}

void ClientSettings::LoadRememberedServers()
{
    connections.clear();
    const int count = std::min(serversToKeep, kMaxServersToKeep);
    for (int n = 0; n < count; ++n) {
        const std::string text = m_store.ReadString(kClientSettingsKey, Numbered("Connection", n), "");
        if (text.empty())
            continue;
        CServerEntry entry = CServerEntry::ParseText(text);
        if (rememberPassword)
            entry.SetPassword(LoadPassword(Numbered("Password", n)));
        connections[entry.GetHost()] = std::move(entry);
    }

    const auto stored = m_store.Read(kClientSettingsKey, "Last Server");
    m_loadedLastServer.read = stored && stored->type == platform::ValueType::String;
    lastServer = m_loadedLastServer.read ? stored->bytes : std::string();
    m_loadedLastServer.value = lastServer;
    if (!lastServer.empty())
        return;
    // Versions that knew one server kept it in single values.
    lastServer = m_store.ReadString(kClientSettingsKey, "Server", "");
    m_loadedLastServer.value = lastServer;
    CServerEntry older;
    older.SetHost(lastServer);
    older.SetPort(m_store.ReadString(kClientSettingsKey, "Last Port", ""));
    older.SetDatabase(m_store.ReadString(kClientSettingsKey, "Database", ""));
    older.SetUserName(m_store.ReadString(kClientSettingsKey, "Username", ""));
    if (older.IsComplete())
        connections[lastServer] = std::move(older);
}

bool ClientSettings::SaveSettings()
{
    const std::vector<Setting> table = SettingsTable(*this, m_ownDefaults);
    if (m_loaded.size() != table.size()) {
        // Never loaded: what an empty store would have given is the baseline of a change.
        const std::string tool = ToolInProgramFolder();
        m_loaded.clear();
        for (const Setting &s : table) {
            LoadedValue loaded;
            loaded.value = Interpret(s, std::nullopt, tool, loaded.read);
            m_loaded.push_back(std::move(loaded));
        }
    }
    for (size_t i = 0; i < table.size(); ++i) {
        LoadedValue &loaded = m_loaded[i];
        SettingValue now = Current(table[i]);
        if (!loaded.read && now == loaded.value)
            continue;
        Write(m_store, table[i]);
        loaded = {true, std::move(now)};
    }
    const bool passwordsKept = SaveRememberedServers();
    const bool written = m_store.Flush();
    if (!passwordsKept)
        ui::CurrentPrompts().Message(kPasswordNotRemembered, ui::MbOk | ui::MbIconWarning);
    if (!written)
        ui::CurrentPrompts().Message(kSettingsNotSaved, ui::MbOk | ui::MbIconError);
    return written;
}

bool ClientSettings::SaveRememberedServers()
{
    bool passwordsKept = true;
    int n = 0;
    for (const auto &[host, entry] : connections) {
        if (!entry.IsComplete())
            continue;
        m_store.WriteString(kClientSettingsKey, Numbered("Connection", n), entry.ToText());
        const std::string passwordValue = Numbered("Password", n);
        if (!rememberPassword)
            m_store.Delete(kClientSettingsKey, passwordValue);
        else if (!StorePassword(passwordValue, entry.GetPassword()))
            passwordsKept = false;
        ++n;
    }
    if (m_loadedLastServer.read || SettingValue(lastServer) != m_loadedLastServer.value) {
        m_store.WriteString(kClientSettingsKey, "Last Server", lastServer);
        m_loadedLastServer = {true, lastServer};
    }
    return passwordsKept;
}

bool ClientSettings::GetProfileSwitch(std::string_view key, bool defaultOn) const
{
    return m_store.ReadString(kClientSettingsKey, key, defaultOn ? "on" : "off") == "on";
}

bool ClientSettings::StorePassword(std::string_view valueName, std::string_view password,
                               std::string *error)
{
    return ::StorePassword(m_store, m_protection, kClientSettingsKey, valueName, password, error);
}

std::string ClientSettings::LoadPassword(std::string_view valueName) const
{
    return ::LoadPassword(m_store, m_protection, kClientSettingsKey, valueName);
}
