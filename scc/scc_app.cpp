#include "scc_app.h"

#include <dlfcn.h>

#include "scc_session.h"
#include "stored_password.h"

namespace scc {

CSccApp::CSccApp(const SccAppFiles& files)
    : store(files.settingsFile),
      protection(files.passwordKeyFolder.empty() ? StoredPasswordKeyFolder()
                                                 : files.passwordKeyFolder),
      settings(store, protection),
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
