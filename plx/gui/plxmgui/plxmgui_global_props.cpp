#include "plxmgui_global_props.h"

#include "plxmgui_assert.h"

namespace plxmgui {

namespace {

struct BoolEntry {
  const char* name;
  bool fallback;
};
struct LongEntry {
  const char* name;
  std::int32_t fallback;
};
struct StringEntry {
  const char* name;
  const char* fallback;
};

const BoolEntry kBools[__last_bool_key__] = {
    {"FolderFilters_IgnoreFileSuffixes", false},
    {"FolderFilters_IgnoreDirectoryFilters", false},
    {"FolderMain_HideIdentical", true},
    {"FolderMain_HideSingletons", false},
    {"FolderMain_HideFolders", true},
    {"FileMain_IgnoreWhitespace", true},
    {"FileMain_IgnoreCase", false},
    {"FileDisplay_VSync", true},
    {"FileDisplay_HSync", true},
    {"FileDisplay_LineNumbers", true},
    {"FileDisplay_InlineChanges", true},
    {"FileCharacterEncodingsUseAnsi", true},
};

const LongEntry kLongs[__last_long_key__] = {
    {"FileDisplay_TabWidth", 8},
    {"FileDisplay_TextSize", 8},
    {"FileDisplay_InlineSimplify", 3},
    {"Folder_Colors_Identical_fg", 0x000000},
    {"Folder_Colors_Identical_bg", 0xFFFFFF},
    {"Folder_Colors_Different_fg", 0xFF0000},
    {"Folder_Colors_Different_bg", 0xFFFF80},
    {"Folder_Colors_LeftOnly_fg", 0x0000FF},
    {"Folder_Colors_LeftOnly_bg", 0xC0C0FF},
    {"Folder_Colors_RightOnly_fg", 0x007F00},
    {"Folder_Colors_RightOnly_bg", 0x80FF00},
    {"Folder_Colors_Folders_fg", 0x8C8C8C},
    {"Folder_Colors_Folders_bg", 0xFFFFFF},
    {"Folder_Colors_Error_fg", 0x0000FF},
    {"Folder_Colors_Error_bg", 0x00FFFF},
    {"File_Colors_Identical_fg", 0x000000},
    {"File_Colors_Identical_bg", 0xFFFFFF},
    {"File_Colors_Identical_to_middle_bg", 0xFFFFFF},
    {"File_Colors_Identical_inline_bg", 0xE0E0E0},
    {"File_Colors_Add_fg", 0x007F00},
    {"File_Colors_Add_bg", 0x80FF00},
    {"File_Colors_Delete_fg", 0x0000FF},
    {"File_Colors_Delete_bg", 0xC0C0FF},
    {"File_Colors_Change_fg", 0xFF0000},
    {"File_Colors_Change_bg", 0xFFFF80},
    {"File_Colors_Conflict_fg", 0x0000FF},
    {"File_Colors_Conflict_bg", 0x00FFFF},
    {"Options_Dialog_Tab", 200},
};

const StringEntry kStrings[__last_string_key__] = {
    {"FolderFilters_FileSuffixes",
     "aps bsc cab dll exe exp id idb ilk lib map mdp ncb o obj ocx pch pdb res sbr vcp"},
    {"FolderFilters_DirectoryFilters", "Debug Release _qxbak _qxkeep"},
    {"FileCharacterEncodingsAnsi", "cp1252,latin1"},
    {"FileCharacterEncodingsUnicode", "utf-8,iso-10646-ucs-2"},
};

// A key outside its enumeration reads as the first one rather than past the tables.
template <typename Key>
int Index(Key key, Key last) {
  return PLXMGUI_ASSERT(key >= 0 && key < last) ? key : 0;
}

template <typename Values, typename Value>
bool Store(Values& values, int index, const Value& value) {
  if (values.current[index] == value) return false;
  values.current[index] = value;
  values.changed[index] = true;
  return true;
}

GlobalProps* gpGlobalProps = nullptr;
int gcRef = 0;

}  // namespace

GlobalProps::GlobalProps(std::string settingsFile) : settingsFile_(std::move(settingsFile)) {
  std::optional<platform::SettingsStore> store;
  if (!settingsFile_.empty()) store.emplace(settingsFile_);
  for (int i = 0; i < __last_bool_key__; ++i) {
    const auto value = store ? store->Read(kToolSettingsKey, kBools[i].name) : std::nullopt;
    bools_.current[i] = value && value->type == platform::ValueType::DWord
                            ? value->number != 0
                            : kBools[i].fallback;
  }
  for (int i = 0; i < __last_long_key__; ++i)
    longs_.current[i] = store ? store->ReadInteger(kToolSettingsKey, kLongs[i].name,
                                                   kLongs[i].fallback)
                              : kLongs[i].fallback;
  for (int i = 0; i < __last_string_key__; ++i)
    strings_.current[i] = store ? store->ReadString(kToolSettingsKey, kStrings[i].name,
                                                    kStrings[i].fallback)
                                : kStrings[i].fallback;
  bools_.stored = bools_.current;
  longs_.stored = longs_.current;
  strings_.stored = strings_.current;
}

GlobalProps::~GlobalProps() { Save(); }

bool GlobalProps::Get(GlobalPropsBoolKey key) const {
  return bools_.current[Index(key, __last_bool_key__)];
}
std::int32_t GlobalProps::Get(GlobalPropsLongKey key) const {
  return longs_.current[Index(key, __last_long_key__)];
}
const std::string& GlobalProps::Get(GlobalPropsStringKey key) const {
  return strings_.current[Index(key, __last_string_key__)];
}

bool GlobalProps::Default(GlobalPropsBoolKey key) {
  return kBools[Index(key, __last_bool_key__)].fallback;
}
std::int32_t GlobalProps::Default(GlobalPropsLongKey key) {
  return kLongs[Index(key, __last_long_key__)].fallback;
}
std::string GlobalProps::Default(GlobalPropsStringKey key) {
  return kStrings[Index(key, __last_string_key__)].fallback;
}

const char* GlobalProps::Name(GlobalPropsBoolKey key) {
  return kBools[Index(key, __last_bool_key__)].name;
}
const char* GlobalProps::Name(GlobalPropsLongKey key) {
  return kLongs[Index(key, __last_long_key__)].name;
}
const char* GlobalProps::Name(GlobalPropsStringKey key) {
  return kStrings[Index(key, __last_string_key__)].name;
}

bool GlobalProps::Set(GlobalPropsBoolKey key, bool value) {
  return Store(bools_, Index(key, __last_bool_key__), value);
}
bool GlobalProps::Set(GlobalPropsLongKey key, std::int32_t value) {
  return Store(longs_, Index(key, __last_long_key__), value);
}
bool GlobalProps::Set(GlobalPropsStringKey key, const std::string& value) {
  return Store(strings_, Index(key, __last_string_key__), value);
}

bool GlobalProps::WasChanged(GlobalPropsBoolKey key) const {
  return bools_.changed[Index(key, __last_bool_key__)];
}
bool GlobalProps::WasChanged(GlobalPropsLongKey key) const {
  return longs_.changed[Index(key, __last_long_key__)];
}
bool GlobalProps::WasChanged(GlobalPropsStringKey key) const {
  return strings_.changed[Index(key, __last_string_key__)];
}

void GlobalProps::ClearChangedFlags() {
  bools_.changed.fill(false);
  longs_.changed.fill(false);
  strings_.changed.fill(false);
}

void GlobalProps::Save() {
  if (settingsFile_.empty()) return;
  if (bools_.current == bools_.stored && longs_.current == longs_.stored &&
      strings_.current == strings_.stored)
    return;  // opening the store for nothing could still create the file
  platform::SettingsStore store(settingsFile_);
  for (int i = 0; i < __last_bool_key__; ++i)
    if (bools_.current[i] != bools_.stored[i])
      store.WriteInteger(kToolSettingsKey, kBools[i].name, bools_.current[i] ? 1 : 0);
  for (int i = 0; i < __last_long_key__; ++i)
    if (longs_.current[i] != longs_.stored[i])
      store.WriteInteger(kToolSettingsKey, kLongs[i].name,
                         static_cast<std::uint32_t>(longs_.current[i]));
  for (int i = 0; i < __last_string_key__; ++i)
    if (strings_.current[i] != strings_.stored[i])
      store.WriteString(kToolSettingsKey, kStrings[i].name, strings_.current[i]);
  store.Flush();
  bools_.stored = bools_.current;
  longs_.stored = longs_.current;
  strings_.stored = strings_.current;
}

GlobalProps& AddGlobalPropsReference() {
  if (gcRef++ == 0) gpGlobalProps = new GlobalProps();
  return *gpGlobalProps;
}

void ReleaseGlobalPropsReference() {
  if (!PLXMGUI_ASSERT((gcRef > 0) && (gpGlobalProps))) return;
  if (--gcRef > 0) return;
  delete gpGlobalProps;
  gpGlobalProps = nullptr;
}

GlobalProps& Props() {
  // Without a reference there is nothing to save into: a memory-only object keeps callers
  // working on the defaults.
  static GlobalProps unsaved{std::string()};
  return PLXMGUI_ASSERT(gpGlobalProps) ? *gpGlobalProps : unsaved;
}

}  // namespace plxmgui
