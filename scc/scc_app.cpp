#include "scc_app.h"

#include <dlfcn.h>

#include "scc_session.h"
#include "stored_password.h"

namespace scc {

namespace {

// Where the plug-in's own defaults differ from the client's. With the write-back rule of the
// settings, a value the file does not hold is never written with these, so a plug-in run before
// the client's first run leaves the client its own defaults.
std::vector<SettingDefault> PluginDefaults() {
  return {
      {"Proxy Port", 8080},
      {"Servers To Keep", 5},
      {"Merge Program", std::string()},
      {"Diff Program", std::string()},
      {"Prompt for Modified Local Files", false},
      {"Make files read-only", false},
  };
}

}  // namespace

CSccApp::CSccApp(const SccAppFiles& files)
    : store(files.settingsFile),
      protection(files.passwordKeyFolder.empty() ? StoredPasswordKeyFolder()
                                                 : files.passwordKeyFolder),
      settings(store, protection, PluginDefaults()),
      stateMutex_("TvnMutex"),
      session_(std::make_unique<CSccSession>(*this)) {
  LoadSettings();
}

CSccApp::~CSccApp() { session_.reset(); }

void CSccApp::EndOfUse() {
  SaveSettings();
  ui_.Stop();
}

void CSccApp::LoadSettings() {
  settings.LoadSettings();
  outputStatusMessages =
      store.ReadString(kClientSettingsKey, "Output Status Messages", kStatusThroughIde);
}

void CSccApp::SaveSettings() {
  store.WriteString(kClientSettingsKey, "Output Status Messages", outputStatusMessages);
  settings.SaveSettings();
}

std::string CSccApp::ModulePath() {
  Dl_info info{};
  // Any address inside this library names it.
  if (dladdr(reinterpret_cast<const void*>(&CSccApp::ModulePath), &info) == 0 ||
      !info.dli_fname)
    return {};
  return info.dli_fname;
}

}  // namespace scc
