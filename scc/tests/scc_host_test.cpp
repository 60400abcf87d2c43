// The plug-in as an environment sees it: libTvnScc.so loaded by scc_host, driven by scripts of
// calls, against tvnserver on 127.0.0.1.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "client_settings.h"
#include "platform/settings_store.h"
#include "scc_host_runner.h"
#include "scc_test_support.h"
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
    scctest::UsePrivateSettings(folder_.string());
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Run(const std::string& script, const std::string& prompts = std::string(),
                  const std::string& library = std::string()) {
    return scctest::RunHost(folder_.string(), script, prompts, library);
  }

  fs::path folder_;
};

// Lines of `output` that start with `prefix`, in order.
std::vector<std::string> LinesStarting(const std::string& output, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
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
// A proxy that refuses the tunnel: its reply's text is shown and the open fails.
TEST_F(SccHostTest, ProxyRefusingTheTunnelShowsItsReply) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  socklen_t length = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  std::string request;
  std::thread proxy([&] {
    const int peer = accept(listener, nullptr, nullptr);
    char buffer[256];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t got = recv(peer, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<size_t>(got));
    }
    const std::string reply = "HTTP/1.1 407 Proxy Authentication Required\r\n\r\nneed auth";
    send(peer, reply.data(), reply.size(), MSG_NOSIGNAL);
    close(peer);
  });
  {
    platform::SettingsStore store;
    store.WriteString(kClientSettingsKey, "Use HTTP Proxy", "yes");
    store.WriteString(kClientSettingsKey, "Proxy", "127.0.0.1");
    store.WriteInteger(kClientSettingsKey, "Proxy Port", ntohs(address.sin_port));
    ASSERT_TRUE(store.Flush());
  }
  const std::string out = Run("init\nopen alice $/Docs /w/Docs server.example:4000:Main 0\nuninit\n",
                              "message ok HTTP 代理返回:\\nneed auth\n");
  proxy.join();
  close(listener);
  EXPECT_EQ(request, "CONNECT server.example:4000 HTTP/1.1\r\n\r\n");
  EXPECT_NE(out.find("prompt: message HTTP 代理返回:\\nneed auth -> ok\nSccOpenProject -> -8\n"),
            std::string::npos)
      << out;
}

// The graphical client is started from the plug-in's own installation, wherever the host runs.
TEST_F(SccHostTest, RunSccStartsTheClientBesideThePlugin) {
  const fs::path prefix = folder_ / "prefix";
  fs::create_directories(prefix / "lib");
  fs::create_directories(prefix / "bin");
  fs::copy_file(LibraryPath(), prefix / "lib" / "libTvnScc.so");
  const fs::path marker = folder_ / "started";
  const fs::path client = prefix / "bin" / "tvn";
  std::ofstream(client) << "#!/bin/sh\necho \"$#\" > '" << marker.string() << "'\n";
  fs::permissions(client, fs::perms::owner_all);
  const std::string library = (prefix / "lib" / "libTvnScc.so").string();
  const std::string out = Run("init\nrunscc\nuninit\n", "", library);
  EXPECT_NE(out.find("SccRunScc -> 0\n"), std::string::npos) << out;
  for (int i = 0; i < 500 && !fs::exists(marker); ++i) usleep(10000);
  ASSERT_TRUE(fs::exists(marker));
  std::ifstream in(marker);
  std::string arguments;
  std::getline(in, arguments);
  EXPECT_EQ(arguments, "0");  // started with no command line

  fs::remove(client);
  const std::string failed = Run("init\nrunscc\nuninit\n", "message ok 无法执行Telvane\n", library);
  EXPECT_NE(failed.find("prompt: message 无法执行Telvane -> ok\nSccRunScc -> -15\n"),
            std::string::npos)
      << failed;
}

}  // namespace
