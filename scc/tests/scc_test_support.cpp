#include "scc_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "client_settings.h"
#include "platform/protected_data.h"
#include "platform/settings_store.h"
#include "stored_password.h"
#include "test_server.h"

namespace scctest {

void RememberLogin(const tvntest::TestServer& server) {
  platform::SettingsStore store;
  platform::ProtectedData protection(StoredPasswordKeyFolder());
  store.WriteString(kClientSettingsKey, "Connection0",
                    "127.0.0.1|" + std::to_string(server.Port()) + "|alice|Main");
  if (!StorePassword(store, protection, kClientSettingsKey, "Password0", server.Password()))
    throw std::runtime_error("the password could not be stored");
  store.WriteString(kClientSettingsKey, "Remember Password", "on");
  if (!store.Flush()) throw std::runtime_error("the settings could not be written");
}

std::string AuxPathOf(const tvntest::TestServer& server) {
  return "127.0.0.1:" + std::to_string(server.Port()) + ":Main";
}

std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find(part) != std::string::npos) lines.push_back(line);
  return lines;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void UsePrivateSettings(const std::string& folder) {
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
    const std::string path = folder + "/" + name;
    std::filesystem::create_directories(path);
    setenv(name, path.c_str(), 1);
  }
}

}  // namespace scctest
