// The plug-in as an environment sees it: libTvnScc.so loaded by scc_host, driven by scripts of
// calls, against tvnserver on 127.0.0.1.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "client_settings.h"
#include "platform/protected_data.h"
#include "platform/settings_store.h"
#include "scc_host_runner.h"
#include "stored_password.h"
#include "test_server.h"

namespace {

namespace fs = std::filesystem;

std::string LibraryPath() { return tvntest::TestServer::BinDir() + "/../lib/libTvnScc.so"; }

class SccHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("scc_host_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    work_ = (folder_ / "work").string();
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The connection alice used before, remembered with her password as the client keeps it: the
  // plug-in then logs in without asking, and the password never appears in a script.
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

// Lines of `output` that start with `prefix`, in order.
std::vector<std::string> LinesStarting(const std::string& output, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(SccHostTest, LibraryExportsExactlyTheTwentyFiveProviderFunctions) {
  FILE* nm = popen(("nm -D --defined-only " + LibraryPath()).c_str(), "r");
  ASSERT_NE(nm, nullptr);
  std::set<std::string> names;
  std::array<char, 512> line{};
  while (fgets(line.data(), line.size(), nm)) {
    std::istringstream fields(line.data());
    std::string address, kind, name;
    fields >> address >> kind >> name;
    names.insert(name);
  }
  ASSERT_EQ(pclose(nm), 0);
  const std::set<std::string> expected = {
      "SccAdd", "SccAddFromScc", "SccCheckin", "SccCheckout", "SccCloseProject", "SccDiff",
      "SccGet", "SccGetCommandOptions", "SccGetEvents", "SccGetProjPath", "SccGetVersion",
      "SccHistory", "SccInitialize", "SccIsMultiCheckoutEnabled", "SccOpenProject",
      "SccPopulateList", "SccProperties", "SccQueryInfo", "SccRemove", "SccRename", "SccRunScc",
      "SccSetOption", "SccUncheckout", "SccUninitialize", "SccWillCreateSccFile"};
  EXPECT_EQ(names, expected);
}

TEST_F(SccHostTest, InitializeAndTheExportsThatNeedNoServer) {
  const std::string out = Run(
      "init\n"
      "version\n"
      "multi\n"
      "setoption 1 1\n"
      "setoption 7 0\n"
      "addfromscc\n"
      "getevents\n"
      "cmdoptions 5 without\n"
      "cmdoptions 5 with\n"
      "cmdoptions 10 without\n"
      // No login announced bug tracking: the check-in has no advanced options.
      "cmdoptions 2 without\n"
      "cmdoptions 3 without\n"
      "uninit\n"
      "init-null\n"
      "uninit\n");
  EXPECT_EQ(out,
            "SccInitialize -> 0\n"
            "context set\n"
            "provider=Telvane caps=0xDE00B2FF label=服务器项目: checkoutComment=63 comment=4095\n"
            "SccGetVersion -> 0x10003\n"
            "SccIsMultiCheckoutEnabled -> 0\n"
            "multi=1\n"
            "SccSetOption -> -14\n"
            "SccSetOption -> -14\n"
            "SccAddFromScc -> 0\n"
            "count=7 names=null\n"
            "SccGetEvents -> 0\n"
            "name=unchanged status=7 remaining=7\n"
            "SccGetCommandOptions -> 1\n"
            "SccGetCommandOptions -> 0\n"
            "SccGetCommandOptions -> 1\n"
            "SccGetCommandOptions -> 0\n"
            "SccGetCommandOptions -> 0\n"
            "SccUninitialize -> 0\n"
            "SccInitialize -> 0\n"
            "context set\n"
            "SccUninitialize -> 0\n");
}

TEST_F(SccHostTest, WillCreateSccFileKnowsTheProjectAndSolutionTypes) {
  struct Case {
    const char* name;
    int flag;
  } cases[] = {
      {"/w/App.SLN", 1},       // capitals count
      {"/w/tool.exe", 1},      // any program file
      {"/w/a.vcproj", 1},      {"/w/b.hwproj", 1}, {"/w/c.vjsproj", 1},
      {"/w/Makefile", 0},      // no dot: the whole name is compared
      {"/w/main.c", 0},        {"/w/main.cpp", 0},
      {"/w/sln", 0},           // the dot belongs to the extension
      {"/w/x.sln.bak", 0},     // only the last extension counts
  };
  std::string script = "init\nwillcreate";
  std::string expected = "SccInitialize -> 0\ncontext set\n";
  for (const Case& c : cases) script += std::string(" ") + c.name;
  script += "\nwillcreate\nuninit\n";
  const std::string out = Run(script);
  const auto flags = LinesStarting(out, "flag ");
  ASSERT_EQ(flags.size(), std::size(cases)) << out;
  for (size_t i = 0; i < flags.size(); ++i)
    EXPECT_EQ(flags[i], "flag " + std::to_string(cases[i].flag) + " " + cases[i].name);
  EXPECT_EQ(LinesStarting(out, "SccWillCreateSccFile -> 0").size(), 2u) << out;
}
}  // namespace
