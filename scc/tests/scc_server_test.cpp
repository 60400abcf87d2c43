// The plug-in against tvnserver, through scc_host.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>
#include <sstream>

#include "client_settings.h"
#include "platform/protected_data.h"
#include "platform/settings_store.h"
#include "scc_host_runner.h"
#include "scc_test_support.h"
#include "stored_password.h"
#include "test_server.h"

namespace {

namespace fs = std::filesystem;
using scctest::LinesWith;
using scctest::ReadFile;

class SccServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("scc_server_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(folder_);
    work_ = (folder_ / "work").string();
    fs::create_directories(work_);
    scctest::UsePrivateSettings(folder_.string());
  }
  void TearDown() override { fs::remove_all(folder_); }

  void RememberLogin(const tvntest::TestServer& server) { scctest::RememberLogin(server); }
  std::string Aux(const tvntest::TestServer& server) const { return scctest::AuxPathOf(server); }

  std::string Run(const std::string& script, const std::string& prompts = std::string()) {
    return scctest::RunHost(folder_.string(), script, prompts);
  }

  fs::path folder_;
  std::string work_;
};

// The request codes the server logged, in order.
std::vector<std::string> RequestCodes(const tvntest::TestServer& server) {
  std::vector<std::string> codes;
  for (const std::string& line : LinesWith(ReadFile(server.Folder() + "/requests.jsonl"), "\"code\":")) {
    const size_t at = line.find("\"code\":") + 7;
    codes.push_back(line.substr(at, line.find(',', at) - at));
  }
  return codes;
}

TEST_F(SccServerTest, OpenQueryInfoAndPopulateListAgainstTheServer) {
  tvntest::TestServer server;
  RememberLogin(server);
  const std::string docs = work_ + "/Docs";
  fs::create_directories(docs);
  const std::string out = Run("init\n"
                              "open alice $/Docs " + docs + " " + Aux(server) + " 0\n"
                              "queryinfo " + docs + "/guide.txt " + docs + "/none.txt /elsewhere/a.txt\n"
                              "populate 0 " + docs + "/guide.txt " + docs + "/extra.txt\n"
                              "populate 1 " + docs + "\n"
                              "close\nuninit\n");
  const std::string expected =
      "SccInitialize -> 0\n"
      "context set\n"
      "provider=Telvane caps=0xDE00B2FF label=服务器项目: checkoutComment=63 comment=4095\n"
      "textout 1 正在连接: 127.0.0.1:" + std::to_string(server.Port()) + "\n"
      "textout 1 正在下载项目树，可能需要很长的过程，请等待...\n"
      "textout 1 正在获取文件列表: $/Docs\n"
      "SccOpenProject -> 0\n"
      "user=alice project=$/Docs\n"
      "SccQueryInfo -> 0\n"
      // Controlled, and out of date: there is no working copy yet.
      "status 0x21 " + docs + "/guide.txt\n"
      "status 0x0 " + docs + "/none.txt\n"
      "status 0x0 /elsewhere/a.txt\n"
      // The name the server does not have is dropped, the one the environment did not name added.
      "populate add=0 status=0x0 " + docs + "/extra.txt\n"
      "populate add=1 status=0x21 " + docs + "/license.txt\n"
      "SccPopulateList -> 0\n"
      "status 0x21 " + docs + "/guide.txt\n"
      "status 0x0 " + docs + "/extra.txt\n"
      "populate add=1 status=0x1 " + docs + "/guide.txt\n"
      "populate add=1 status=0x1 " + docs + "/license.txt\n"
      "SccPopulateList -> 0\n"
      "status 0xFFFFFFFF " + docs + "\n"
      "SccCloseProject -> 0\n"
      "SccUninitialize -> 0\n";
  EXPECT_EQ(out, expected);
  // The file list came in one request: the query and the population used it.
  EXPECT_EQ(RequestCodes(server), (std::vector<std::string>{"100", "101", "102"}));
  EXPECT_EQ(out.find(server.Password()), std::string::npos);

  // The project's new working folder went into the state file the graphical client reads.
  std::string state;
  for (const auto& entry : fs::recursive_directory_iterator(std::getenv("XDG_DATA_HOME")))
    if (entry.path().filename() == "database1.tvn") state = ReadFile(entry.path().string());
  EXPECT_NE(state.find("\r\nDocs\r\n" + docs + "\r\n"), std::string::npos) << state;

  // The next session takes the tree from the state file and asks only for the file list.
  const std::string again = Run("init\nopen alice $/Docs " + docs + " " + Aux(server) +
                                " 0\nqueryinfo " + docs + "/guide.txt\nuninit\n");
  EXPECT_NE(again.find("status 0x21 " + docs + "/guide.txt\n"), std::string::npos) << again;
  EXPECT_EQ(RequestCodes(server), (std::vector<std::string>{"100", "101", "102", "100", "102"}));
}

TEST_F(SccServerTest, FilesOfASubFolderArePopulatedInThatFolder) {
  tvntest::TestServer server;
  RememberLogin(server);
  const std::string website = work_ + "/Website";
  fs::create_directories(website + "/images");
  const std::string out =
      Run("init\n"
          "open alice $/Website " + website + " " + Aux(server) + " 0\n"
          "queryinfo " + website + "/images/logo.png\n"
          "populate 1 " + website + "/images\n"
          "uninit\n");
  EXPECT_EQ(LinesWith(out, "populate add"),
            (std::vector<std::string>{"populate add=1 status=0x1 " + website + "/images/logo.png"}))
      << out;
}

TEST_F(SccServerTest, SecurePortIsRefusedWithItsMessage) {
  tvntest::TestServer server({"--challenge-version", "250"});
  RememberLogin(server);
  const std::string out = Run("init\nopen alice $/Docs " + work_ + " " + Aux(server) + " 0\nuninit\n",
                              "message ok 标准版客户端无法连接到加密端口\n");
  EXPECT_NE(out.find("prompt: message 标准版客户端无法连接到加密端口 -> ok\nSccOpenProject -> -8\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(RequestCodes(server), std::vector<std::string>{});
}

TEST_F(SccServerTest, OpenProjectRefusesWhatItCannotOpen) {
  tvntest::TestServer server;
  RememberLogin(server);
  const std::string out =
      Run("init\n"
          "open alice $/Docs - " + Aux(server) + " 0\n"        // no local path
          "open alice Docs " + work_ + " " + Aux(server) + " 2\n"  // silent, not a server path
          "open alice \"$/Docs\" " + work_ + " " + Aux(server) + " 0\n"  // quotes are taken off
          "close\n"
          "open alice $/Nowhere " + work_ + " " + Aux(server) + " 0\n"
          // With the create flag the missing project is made, and its 401 shows nothing.
          "open alice $/Fresh " + work_ + " " + Aux(server) + " 1\n"
          "uninit\n",
          "message ok 没有这个文件或项目: $/Nowhere/\n");
  EXPECT_EQ(LinesWith(out, "SccOpenProject"),
            (std::vector<std::string>{"SccOpenProject -> -24", "SccOpenProject -> -2",
                                      "SccOpenProject -> 0", "SccOpenProject -> -2",
                                      "SccOpenProject -> 0"}))
      << out;
  EXPECT_TRUE(LinesWith(out, "unexpected").empty()) << out;
  EXPECT_NE(out.find("user=alice project=\"$/Docs\""), std::string::npos) << out;
}

// A remembered password the server refuses is not sent again: the login that follows the refusal
// asks for it (sending it again without asking would repeat the refusal for ever).
TEST_F(SccServerTest, RefusedRememberedPasswordLeadsToTheLoginDialog) {
  tvntest::TestServer server;
  {
    platform::SettingsStore store;
    platform::ProtectedData protection(StoredPasswordKeyFolder());
    store.WriteString(kClientSettingsKey, "Connection0",
                      "127.0.0.1|" + std::to_string(server.Port()) + "|alice|Main");
    ASSERT_TRUE(StorePassword(store, protection, kClientSettingsKey, "Password0", "outdated"));
    store.WriteString(kClientSettingsKey, "Remember Password", "on");
    ASSERT_TRUE(store.Flush());
  }
  // The dialog's password comes from the prompt file; it is never echoed.
  const std::string out =
      Run("init\nopen alice $/Docs " + work_ + " " + Aux(server) + " 0\nuninit\n",
          "message ok 无效的密码，登录失败\n"
          "dialog 131 1002=alice 1003=" + server.Password() + " ok\n");
  EXPECT_NE(out.find("prompt: message 无效的密码，登录失败 -> ok\ntextout 1 正在连接: 127.0.0.1:" +
                     std::to_string(server.Port()) + "\nprompt: dialog 131 -> 1\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("SccOpenProject -> 0\n"), std::string::npos) << out;
  EXPECT_EQ(out.find(server.Password()), std::string::npos);
  EXPECT_TRUE(LinesWith(out, "unexpected").empty()) << out;
}

// After the server went away and came back, a command finds the session disconnected, asks
// whether to reconnect and, on yes, reconnects and runs again.
TEST_F(SccServerTest, CommandReconnectsAndRetriesAfterAServerRestart) {
  struct Case {
    const char* answer;
    const char* getResult;  // the command's result after the question
    long requestsAfter;     // logins and image listings the restarted server saw
  } cases[] = {
      {"yes", "SccGet -> 0", 1},    // reconnected and run again
      {"no", "SccGet -> -8", 0},    // left disconnected: the query afterwards sends nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    tvntest::TestServer server;
    RememberLogin(server);
    const std::string website = work_ + "/Website";
    fs::create_directories(website);
    const std::string go = (folder_ / ("go-" + std::string(c.answer))).string();
    scctest::HostRun host(folder_.string(),
                          "init\n"
                          "open alice $/Website " + website + " " + Aux(server) + " 0\n"
                          "echo ready\n"
                          "wait-for " + go + "\n"
                          "queryinfo " + website + "/images/logo.png\n"
                          "get " + website + "/index.html\n"
                          "queryinfo " + website + "/images/logo.png\n"
                          "uninit\n",
                          "message ok The connection to the server is closed\n"
                          "message " + std::string(c.answer) + " 是否重新连接到服务器?\n");
    ASSERT_TRUE(host.WaitForOutput("ready\n")) << host.Output();
    const int port = server.Port();
    server.Restart({"--port", std::to_string(port)});
    ASSERT_EQ(server.Port(), port);
    std::ofstream(go).put('\n');
    EXPECT_EQ(host.Wait(), 0) << host.Errors();
    const std::string out = host.Output();
    EXPECT_NE(out.find("textout 1 断开服务器\nprompt: message 是否重新连接到服务器? -> " +
                       std::string(c.answer) + "\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(LinesWith(out, "SccGet ->"), std::vector<std::string>{c.getResult}) << out;
    EXPECT_TRUE(LinesWith(out, "unexpected").empty()) << out;
    // The request that found the connection lost never reached the restarted server.
    const std::string log = ReadFile(server.Folder() + "/requests.jsonl");
    const auto logins = LinesWith(log, "\"code\":100");
    const auto listings = LinesWith(log, "$/Website/images");
    EXPECT_EQ(static_cast<long>(logins.size()), 1 + c.requestsAfter) << log;
    EXPECT_EQ(static_cast<long>(listings.size()), c.requestsAfter) << log;
  }
}

// A server that came back on another port: the remembered aux path leads nowhere, and the
// connect dialog that follows the failure names the new port.
TEST_F(SccServerTest, ReconnectAfterARestartOnAnotherPortAsksForTheServer) {
  tvntest::TestServer server;
  RememberLogin(server);
  const std::string website = work_ + "/Website";
  fs::create_directories(website);
  const std::string go = (folder_ / "go").string();
  scctest::HostRun host(folder_.string(),
                        "init\n"
                        "open alice $/Website " + website + " " + Aux(server) + " 0\n"
                        "echo ready\n"
                        "wait-for " + go + "\n"
                        "queryinfo " + website + "/images/logo.png\n"
                        "get " + website + "/index.html\n"
                        "uninit\n",
                        "");
  ASSERT_TRUE(host.WaitForOutput("ready\n")) << host.Output();
  const int oldPort = server.Port();
  server.Restart();
  ASSERT_NE(server.Port(), oldPort);
  host.WritePrompts("message ok The connection to the server is closed\n"
                    "message yes 是否重新连接到服务器?\n"
                    "message ok 无法连接到 127.0.0.1:" + std::to_string(oldPort) + "\n"
                    "dialog 130 1096=127.0.0.1 1097=" + std::to_string(server.Port()) + " ok\n");
  std::ofstream(go).put('\n');
  EXPECT_EQ(host.Wait(), 0) << host.Errors();
  const std::string out = host.Output();
  EXPECT_NE(out.find("prompt: dialog 130 -> 1\ntextout 1 正在连接: 127.0.0.1:" +
                     std::to_string(server.Port()) + "\ntextout 1 Retrieving File: " + website +
                     "/index.html\nSccGet -> 0\n"),
            std::string::npos)
      << out;
  EXPECT_TRUE(LinesWith(out, "unexpected").empty()) << out;
  EXPECT_EQ(LinesWith(ReadFile(server.Folder() + "/requests.jsonl"), "\"code\":100").size(), 2u);
}

// The environment asks for a project: the browse dialog answers, a new folder is offered for
// creation, and refusing either gives the environment's cancel or access result.
TEST_F(SccServerTest, GetProjPathThroughTheBrowseDialog) {
  tvntest::TestServer server;
  RememberLogin(server);
  const std::string created = work_ + "/New";
  const std::string refused = work_ + "/Refused";
  const std::string out = Run(
      "init\n"
      "projpath alice $/Old - " + Aux(server) + " 1 0\n"
      "projpath alice $/Old - " + Aux(server) + " 1 0\n"
      "projpath alice $/Old - " + Aux(server) + " 1 0\n"
      "uninit\n",
      "dialog 132 1002=Docs 1000=Sub 1008=" + created + " ok\n"
      "message yes " + created + ": 目录不存在.  是否创建?\n"
      "dialog 132 cancel\n"
      "dialog 132 1002=Docs 1008=" + refused + " ok\n"
      "message no " + refused + ": 目录不存在.  是否创建?\n");
  EXPECT_EQ(LinesWith(out, "SccGetProjPath"),
            (std::vector<std::string>{"SccGetProjPath -> 0", "SccGetProjPath -> -29",
                                      "SccGetProjPath -> -8"}))
      << out;
  EXPECT_NE(out.find("user=alice project=$/Docs/Sub local=" + created + " aux=" + Aux(server) +
                     " new=1\n"),
            std::string::npos)
      << out;
  EXPECT_TRUE(fs::is_directory(created));
  EXPECT_FALSE(fs::exists(refused));
  EXPECT_TRUE(LinesWith(out, "unexpected").empty()) << out;
}

}  // namespace

namespace {

// Every file command once, as an environment calls them, with the working folder changed by
// "hand" between the calls.
TEST_F(SccServerTest, FileCommandsThroughTheHost) {
  tvntest::TestServer server;
  RememberLogin(server);
  const std::string docs = work_ + "/Docs";
  fs::create_directories(docs);
  const std::string guide = docs + "/guide.txt";
  const std::string deeper = docs + "/sub/deeper";
  const std::string solution = deeper + "/App.sln";
  const std::string binding = deeper + "/MSSCCPRJ.SCC";
  const std::string edited = (folder_ / "edited").string();
  const std::string cleared = (folder_ / "cleared").string();
  scctest::HostRun host(
      folder_.string(),
      "init\n"
      "open alice $/Docs " + docs + " " + Aux(server) + " 0\n"
      "get " + guide + "\n"
      "checkout " + guide + "\n"
      "echo edit\n"
      "wait-for " + edited + "\n"
      "options 0x1000\n"
      "comment kept\\sout\n"
      "checkin " + guide + "\n"
      "options 0\n"
      "comment\n"
      "uncheckout " + guide + "\n"
      "queryinfo " + guide + "\n"
      "add " + solution + "\n"
      "echo clear\n"
      "wait-for " + cleared + "\n"
      "get " + solution + "\n"
      "rename " + solution + " " + deeper + "/Renamed.sln\n"
      "rename " + deeper + "/Renamed.sln " + docs + "/Renamed.sln\n"
      "remove " + deeper + "/Renamed.sln\n"
      "queryinfo " + deeper + "/Renamed.sln\n"
      "close\nuninit\n",
      // The add asks for the listings of the projects it creates and expects them missing:
      // no box for those.
      "message ok 无法重命名文件: " + deeper + "/Renamed.sln\n");
  ASSERT_TRUE(host.WaitForOutput("edit\n")) << host.Output() << host.Errors();
  EXPECT_EQ(ReadFile(guide), "How to start\r\n\r\nRun the server.\r\n");
  std::ofstream(guide, std::ios::binary | std::ios::trunc) << "How to start\r\n\r\nRun it.\r\n";
  fs::create_directories(deeper);
  std::ofstream(solution, std::ios::binary) << "solution\r\n";
  std::ofstream(edited).put('\n');
  ASSERT_TRUE(host.WaitForOutput("clear\n")) << host.Output() << host.Errors();
  const std::string bindingText =
      "SCC = 这是源代码控制文件\r\n\r\n[App.sln]\r\nSCC_Aux_Path = " + Aux(server) +
      "\r\nSCC_Project_Name = $/Docs/sub/deeper\r\n";
  EXPECT_EQ(ReadFile(binding), bindingText);
  fs::remove(binding);
  fs::remove(solution);
  std::ofstream(cleared).put('\n');
  EXPECT_EQ(host.Wait(), 0) << host.Errors();
  const std::string out = host.Output();

  EXPECT_EQ(LinesWith(out, " -> "),
            (std::vector<std::string>{
                "SccInitialize -> 0", "SccOpenProject -> 0", "SccGet -> 0", "SccCheckout -> 0",
                "SccCheckin -> 0", "SccUncheckout -> 0", "SccQueryInfo -> 0", "SccAdd -> 0",
                "SccGet -> 0", "SccRename -> 0",
                "prompt: message 无法重命名文件: " + deeper + "/Renamed.sln -> ok",
                "SccRename -> -15", "SccRemove -> 0", "SccQueryInfo -> 0", "SccCloseProject -> 0",
                "SccUninitialize -> 0"}))
      << out;
  const std::pair<std::string, size_t> statusLines[] = {
      {"textout 1 Retrieving File: " + guide, 2},  // the get, and the undo replacing the copy
      {"textout 1 正在签出文件: " + guide, 1},
      {"textout 1 正在签入文件: " + guide, 1},
      {"textout 1 Undoing Check Out: " + guide, 1},
      {"textout 1 Adding File: " + solution, 1},
      {"textout 1 Retrieving File: " + solution, 1},
      {"textout 1 正在移除文件: " + deeper + "/Renamed.sln", 1}};
  for (const auto& [line, count] : statusLines)
    EXPECT_EQ(LinesWith(out, line).size(), count) << line << "\n" << out;
  // Checked in and kept checked out, then undone: controlled and current again.
  EXPECT_NE(out.find("status 0x1 " + guide + "\n"), std::string::npos) << out;
  EXPECT_EQ(ReadFile(guide), "How to start\r\n\r\nRun it.\r\n");
  // The solution came back with its binding; renamed, then removed from the server.
  EXPECT_EQ(ReadFile(binding), bindingText);
  EXPECT_EQ(ReadFile(solution), "solution\r\n");
  EXPECT_NE(out.find("status 0x0 " + deeper + "/Renamed.sln\n"), std::string::npos) << out;

  const std::vector<std::string> codes = RequestCodes(server);
  const std::vector<std::string> expected = {
      "100", "101", "102",  // open
      "105",                // get
      "106",                // check out of the current copy
      "110",                // check in
      "107", "105",         // undo, and the working copy replaced
      "102", "102", "103", "103", "104",  // add: both projects created
      "105",                              // get of the solution
      "114",                              // rename (the one across folders sends nothing)
      "113",                              // remove
      "102"};                             // the query lists the new project
  EXPECT_EQ(codes, expected);
  const std::string log = ReadFile(server.Folder() + "/requests.jsonl");
  EXPECT_EQ(LinesWith(log, "[\"Keep-Checked-Out\",\"yes\"]").size(), 1u) << log;
  EXPECT_EQ(LinesWith(log, "[\"Log\",\"kept out\"]").size(), 1u) << log;
  EXPECT_EQ(LinesWith(log, "[\"Name\",\"Renamed.sln\"]").size(), 1u) << log;
  EXPECT_EQ(LinesWith(log, "[\"Permanent\",\"No\"]").size(), 1u) << log;
}

}  // namespace
