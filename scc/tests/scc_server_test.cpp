// The plug-in against tvnserver, through scc_host.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "client_settings.h"
#include "platform/protected_data.h"
#include "platform/settings_store.h"
#include "scc_host_runner.h"
#include "stored_password.h"
#include "test_server.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SccServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("scc_server_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(folder_);
    work_ = (folder_ / "work").string();
    fs::create_directories(work_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The connection alice used before, remembered with her password as the client keeps it: the
  // plug-in then logs in without asking, and the password appears in no script.
  void RememberLogin(const tvntest::TestServer& server) {
    platform::SettingsStore store;
    platform::ProtectedData protection(StoredPasswordKeyFolder());
    store.WriteString(kClientSettingsKey, "Connection0",
                      "127.0.0.1|" + std::to_string(server.Port()) + "|alice|Main");
    ASSERT_TRUE(StorePassword(store, protection, kClientSettingsKey, "Password0", server.Password()));
    store.WriteString(kClientSettingsKey, "Remember Password", "on");
    ASSERT_TRUE(store.Flush());
  }

  std::string Aux(const tvntest::TestServer& server) const {
    return "127.0.0.1:" + std::to_string(server.Port()) + ":Main";
  }

  std::string Run(const std::string& script, const std::string& prompts = std::string()) {
    return scctest::RunHost(folder_.string(), script, prompts);
  }

  fs::path folder_;
  std::string work_;
};

TEST_F(SccServerTest, Explore) {
  tvntest::TestServer server;
  RememberLogin(server);
  const std::string docs = work_ + "/Docs";
  fs::create_directories(docs);
  const std::string out = Run("init\n"
                              "open alice $/Docs " + docs + " " + Aux(server) + " 0\n"
                              "queryinfo " + docs + "/guide.txt " + docs + "/none.txt\n"
                              "populate 0 " + docs + "/guide.txt " + docs + "/extra.txt\n"
                              "populate 1 " + docs + "\n"
                              "close\nuninit\n", "message ok\nmessage ok\n");
  std::cout << out << ReadFile(server.Folder() + "/requests.jsonl");
}

}  // namespace
