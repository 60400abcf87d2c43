// The plug-in's viewing commands and windows through scc_host against tvnserver: comparison,
// history, properties, the options sheet and the bug update. scc_host has no Qt of its own, so
// every window here is shown on the plug-in's own thread.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "client_settings.h"
#include "platform/file_attributes.h"
#include "platform/settings_store.h"
#include "scc_host_runner.h"
#include "scc_test_support.h"
#include "test_server.h"

namespace {

namespace fs = std::filesystem;
using scctest::LinesWith;
using scctest::ReadFile;

// The logged requests with this code.
std::vector<std::string> Requests(const tvntest::TestServer& server, int code) {
  return LinesWith(ReadFile(server.Folder() + "/requests.jsonl"),
                   "\"code\":" + std::to_string(code) + ",");
}

void WriteSetting(const char* name, const std::string& value) {
  platform::SettingsStore store;
  store.WriteString(kClientSettingsKey, name, value);
  ASSERT_TRUE(store.Flush());
}

class SccViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("scc_view_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    scctest::UsePrivateSettings(folder_.string());
    docs_ = (folder_ / "Docs").string();
    fs::create_directories(docs_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Open(const tvntest::TestServer& server, const std::string& project,
                   const std::string& local) const {
    return "open alice " + project + " " + local + " " + scctest::AuxPathOf(server) + " 0\n";
  }
  std::string Run(const std::string& script, const std::string& prompts = std::string()) {
    return scctest::RunHost(folder_.string(), script, prompts);
  }

  fs::path folder_;
  std::string docs_;
};

// A stand-in compare program: it records its two arguments and the first file's bytes, which
// are gone once it has ended.
std::string WriteRecordingProgram(const std::string& folder, const std::string& record) {
  const std::string program = folder + "/compare.sh";
  std::ofstream(program) << "#!/bin/sh\n{ printf '%s\\n' \"$1\" \"$2\"; cat \"$1\"; } > '" << record
                         << ".tmp' && mv '" << record << ".tmp' '" << record << "'\n";
  chmod(program.c_str(), 0755);
  return program;
}

TEST_F(SccViewTest, DiffAnswersFromTheRecordedVersionAndShowsTheServersCopy) {
  tvntest::TestServer server;
  scctest::RememberLogin(server);
  const std::string record = (folder_ / "record").string();
  WriteSetting("Diff Program", WriteRecordingProgram(folder_.string(), record));
  const std::string guide = docs_ + "/guide.txt";
  const std::string changed = (folder_ / "changed").string();
  std::ofstream(docs_ + "/extra.txt") << "only here\n";
  scctest::HostRun host(
      folder_.string(),
      "init\n" + Open(server, "$/Docs", docs_) +
          "get " + guide + "\n"
          "options 0x10\n"
          "diff " + guide + "\n"  // quick, unchanged
          "options 0\n"
          "diff " + guide + "\n"  // the compare program shows both
          "wait-for " + record + "\n"
          "echo compared\n"
          "wait-for " + changed + "\n"
          "options 0x10\n"
          "diff " + guide + "\n"            // quick, edited since the get
          "diff " + docs_ + "/extra.txt\n"  // the server does not have it
          "diff " + docs_ + "/none.txt\n"   // no such local file
          "options 0\n"
          "get " + guide + "\n"             // finds the server gone
          "options 0x10\n"
          "diff " + guide + "\n"            // quick, disconnected: still answered
          "uninit\n",
      "message ok\n"
      "message no 是否重新连接到服务器?\n");
  ASSERT_TRUE(host.WaitForOutput("compared\n")) << host.Output() << host.Errors();
  std::ofstream(guide, std::ios::app) << "edited\r\n";
  fs::last_write_time(guide, fs::last_write_time(guide) + std::chrono::hours(1));
  server.Stop();
  std::ofstream(changed).put('\n');
  EXPECT_EQ(host.Wait(), 0) << host.Errors();
  const std::string out = host.Output();
  EXPECT_EQ(LinesWith(out, "SccDiff"),
            (std::vector<std::string>{"SccDiff -> 0", "SccDiff -> 0", "SccDiff -> 6",
                                      "SccDiff -> -28", "SccDiff -> -28", "SccDiff -> 6"}))
      << out;
  EXPECT_TRUE(LinesWith(out, "unexpected").empty()) << out;
  // The get and the visual comparison fetched; the quick ones asked nothing.
  EXPECT_EQ(Requests(server, 105).size(), 2u);
  // Left the server's copy, named with its version; right the working copy itself.
  const std::string recorded = ReadFile(record);
  const std::string left = recorded.substr(0, recorded.find('\n'));
  EXPECT_EQ(fs::path(left).filename(), "Version_1_guide.txt") << recorded;
  EXPECT_EQ(recorded.substr(left.size() + 1),
            guide + "\nHow to start\r\n\r\nRun the server.\r\n");
  // The temporary copy went when the program ended.
  EXPECT_FALSE(fs::exists(fs::path(left).parent_path()));
}

TEST_F(SccViewTest, HistoryTogglesThePinAndReportsAVersionFetchedIntoTheWorkingFolder) {
  tvntest::TestServer server;
  scctest::RememberLogin(server);
  const std::string record = (folder_ / "record").string();
  WriteSetting("Diff Program", WriteRecordingProgram(folder_.string(), record));
  const std::string website = (folder_ / "Website").string();
  fs::create_directories(website);
  const std::string index = website + "/index.html";
  // Pin version 1, unpin it again, get version 2 over the working copy and compare version 3
  // with it; the second history is only looked at.
  const std::string out =
      Run("init\n" + Open(server, "$/Website", website) +
              "history " + index + "\n"
              "wait-for " + record + "\n"
              "history " + index + "\n"
              "uninit\n",
          "dialog 138 1018=1 click=1007 click=1007 1018=2 click=1042 1018=3 click=1019 ok\n"
          "dialog 138 1018=3 ok\n");
  EXPECT_EQ(LinesWith(out, "SccHistory"),
            (std::vector<std::string>{"SccHistory -> 5", "SccHistory -> 0"}))
      << out;
  EXPECT_TRUE(LinesWith(out, "unexpected").empty()) << out;
  EXPECT_TRUE(LinesWith(out, "step failed").empty()) << out;
  const auto pins = Requests(server, 118);
  ASSERT_EQ(pins.size(), 1u);
  EXPECT_NE(pins[0].find("[\"Version\",\"1\"]"), std::string::npos) << pins[0];
  // The second click unpinned: the dialog had turned its button round.
  EXPECT_EQ(Requests(server, 119).size(), 1u);
  EXPECT_EQ(ReadFile(index), "<html>\r\n<body>Welcome home</body>\r\n</html>\r\n");
  // Version 3 from the server on the left, the working copy on the right.
  const std::string recorded = ReadFile(record);
  const std::string left = recorded.substr(0, recorded.find('\n'));
  EXPECT_EQ(fs::path(left).filename(), "Version_3_index.html") << recorded;
  EXPECT_EQ(recorded.substr(left.size() + 1),
            index + "\n<html>\r\n<body>Welcome home</body>\r\n<footer>2.0</footer>\r\n</html>\r\n");
}

TEST_F(SccViewTest, PropertiesOfAFileAndOfAFolder) {
  tvntest::TestServer server;
  scctest::RememberLogin(server);
  const std::string out = Run("init\n" + Open(server, "$/Docs", docs_) +
                                  "properties " + docs_ + "/guide.txt\n"
                                  "properties " + docs_ + "\n"
                                  "uninit\n",
                              "dialog PropertiesSheet ok\n"
                              "dialog PropertiesSheet ok\n");
  EXPECT_EQ(LinesWith(out, "SccProperties"),
            (std::vector<std::string>{"SccProperties -> 0", "SccProperties -> 0"}))
      << out;
  EXPECT_EQ(LinesWith(out, "prompt: dialog PropertiesSheet -> 1").size(), 2u) << out;
  const auto asked = Requests(server, 126);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_NE(asked[0].find("[\"File\",\"guide.txt\"]"), std::string::npos) << asked[0];
  // A folder is asked for as its project alone.
  EXPECT_EQ(asked[1].find("\"File\""), std::string::npos) << asked[1];
  EXPECT_NE(asked[1].find("[\"Project\",\"$/Docs\"]"), std::string::npos) << asked[1];
}

// The folder's deleted page: a file removed through the plug-in is recovered, the one deleted
// before is purged after the warning, and neither is listed as deleted afterwards.
TEST_F(SccViewTest, DeletedPageRecoversOneFileAndPurgesAnother) {
  tvntest::TestServer server;
  scctest::RememberLogin(server);
  const std::string guide = docs_ + "/guide.txt";
  const std::string out =
      Run("init\n" + Open(server, "$/Docs", docs_) +
              "get " + guide + "\n"
              "remove " + guide + "\n"
              "properties " + docs_ + "\n"
              "queryinfo " + guide + "\n"
              "properties " + docs_ + "\n"
              "properties " + docs_ + "\n"
              "uninit\n",
          "dialog PropertiesSheet page=187 1158=guide.txt click=1175 1158=old.txt click=1176 ok\n"
          "message yes 清理操作不能撤销，信息可能永久丢失! 要继续吗?\n"
          "dialog PropertiesSheet page=187 1158=guide.txt ok\n"
          "dialog PropertiesSheet page=187 1158=old.txt ok\n");
  EXPECT_EQ(LinesWith(out, "SccProperties"),
            (std::vector<std::string>{"SccProperties -> 0", "SccProperties -> 0",
                                      "SccProperties -> 0"}))
      << out;
  EXPECT_EQ(LinesWith(out, "step failed"),
            (std::vector<std::string>{"prompt: dialog PropertiesSheet: step failed: 1158",
                                      "prompt: dialog PropertiesSheet: step failed: 1158"}))
      << out;
  EXPECT_TRUE(LinesWith(out, "unexpected").empty()) << out;
  // Recovered: the plug-in controls the file again at once; what it had recorded of the working
  // copy went with the delete, so the copy counts as out of date.
  EXPECT_NE(out.find("status 0x21 " + guide + "\n"), std::string::npos) << out;
  const auto recovered = Requests(server, 127);
  ASSERT_EQ(recovered.size(), 1u);
  EXPECT_NE(recovered[0].find("[\"File\",\"guide.txt\"]"), std::string::npos) << recovered[0];
  const auto purged = Requests(server, 128);
  ASSERT_EQ(purged.size(), 1u);
  EXPECT_NE(purged[0].find("[\"File\",\"old.txt\"]"), std::string::npos) << purged[0];
}

// The sheet refuses a refresh period of 1001 and stays; "通过 IDE" is stored as the text the
// plug-in reads, so the next command's status lines go to the environment.
TEST_F(SccViewTest, OptionsSheetStoresWhatThePlugInReads) {
  tvntest::TestServer server;
  scctest::RememberLogin(server);
  WriteSetting("Output Status Messages", "没有状态信息");
  WriteSetting("Use HTTP Proxy", "no");
  const std::string out =
      Run("init\n" + Open(server, "$/Docs", docs_) +
              "cmdoptions 10 with\n"
              "get " + docs_ + "/guide.txt\n"
              "uninit\n",
          "dialog OptionsSheet page=160 1029=1 1031=1001 click=1 1031=30 page=159 "
          "1015=通过\\sIDE page=168 1050=1 1077=proxy.example 1078=3128 1050=0 ok\n"
          "message ok 请输入一个介于 0 和 1000 之间的整数。\n");
  EXPECT_TRUE(LinesWith(out, "unexpected").empty()) << out;
  EXPECT_NE(out.find("prompt: message 请输入一个介于 0 和 1000 之间的整数。 -> ok\n"
                     "prompt: dialog OptionsSheet -> 1\n"
                     "SccGetCommandOptions -> 0\n"
                     "textout 1 Retrieving File: "),
            std::string::npos)
      << out;
  platform::SettingsStore store;
  EXPECT_EQ(store.ReadString(kClientSettingsKey, "Output Status Messages", ""), "Through the IDE");
  EXPECT_EQ(store.ReadInteger(kClientSettingsKey, "Update Minutes", 0), 30);
  EXPECT_EQ(store.ReadString(kClientSettingsKey, "Update File List", ""), "on");
  // Switched off again: the proxy's texts stay.
  EXPECT_EQ(store.ReadString(kClientSettingsKey, "Use HTTP Proxy", ""), "no");
  EXPECT_EQ(store.ReadString(kClientSettingsKey, "Proxy", ""), "proxy.example");
}

// Browse asks for the bug-tracking account while the server answers 423, each time resending
// the first request with the new account only; the chosen bug goes with the next check-in.
TEST_F(SccViewTest, UpdateBugsLogsInToBugTrackingUntilTheServerAgrees) {
  tvntest::TestServer server;
  scctest::RememberLogin(server);
  const std::string guide = docs_ + "/guide.txt";
  const std::string out =
      Run("init\n" + Open(server, "$/Docs", docs_) +
              "cmdoptions 2 with\n"
              "get " + guide + "\n"
              "checkout " + guide + "\n"
              "comment fixed\n"
              "checkin " + guide + "\n"
              "uninit\n",
          "dialog 136 click=1009 1206=1 1207=1 ok\n"
          "dialog 199 1226=mallory 1227=guess ok\n"
          "dialog 199 1226=alice 1227=" + server.Password() + " ok\n"
          "dialog 197 1210=1 ok\n");
  EXPECT_TRUE(LinesWith(out, "unexpected").empty()) << out;
  EXPECT_EQ(LinesWith(out, "prompt: dialog 199 -> 1").size(), 2u) << out;
  EXPECT_EQ(out.find(server.Password()), std::string::npos);
  const auto browses = Requests(server, 131);
  ASSERT_EQ(browses.size(), 3u);
  EXPECT_EQ(browses[0].find("Bug-Tracking-Username"), std::string::npos) << browses[0];
  EXPECT_NE(browses[1].find("[\"Bug-Tracking-Username\",\"mallory\"]"), std::string::npos);
  EXPECT_EQ(LinesWith(browses[2], "mallory").size(), 0u) << browses[2];
  EXPECT_NE(browses[2].find("[\"Bug-Tracking-Username\",\"alice\"]"), std::string::npos);
  const auto updates = Requests(server, 132);
  ASSERT_EQ(updates.size(), 1u) << out;
  EXPECT_NE(updates[0].find("[\"Bug-IDs\",\"1\"]"), std::string::npos) << updates[0];
  EXPECT_NE(updates[0].find("[\"Resolve-Bugs\",\"yes\"]"), std::string::npos) << updates[0];
  EXPECT_NE(updates[0].find("[\"Log\",\"fixed\"]"), std::string::npos) << updates[0];
}

// A 203 of guide.txt at `version` with `bytes`, as one answer of a reply script.
std::string GuideAnswer(int version, const std::string& bytes) {
  return "ANSWER once\nREPLY 203 " + std::to_string(bytes.size()) +
         "\nProject:$/Docs\nFile:guide.txt\nVersion:" + std::to_string(version) +
         "\nDate:12/01/2026 10:00\n\n" + bytes + "\n";
}

// A get whose automatic merge fails lists the file; yes to the question opens the merge list,
// and its merge button fetches both copies and starts the merge program, whose end asks
// whether every conflict was resolved.
TEST_F(SccViewTest, FailedMergeIsOfferedAfterTheGetAndMergedInTheMergeProgram) {
  const std::string original = "How to start\r\n\r\nRun the server.\r\n";
  const std::string latest = "How to begin\r\n\r\nRun the server.\r\n";
  // The 105s: the get (the server's newer version), the automatic merge's baseline, then the
  // visual merge's baseline and latest copies.
  tvntest::TestServer server({}, {{105, GuideAnswer(2, latest) + GuideAnswer(1, original) +
                                            GuideAnswer(1, original) + GuideAnswer(2, latest)}});
  scctest::RememberLogin(server);
  const std::string record = (folder_ / "record").string();
  WriteSetting("Merge Program", WriteRecordingProgram(folder_.string(), record));
  WriteSetting("Handle Modified Local Files", "尝试自动合并");
  const std::string guide = docs_ + "/guide.txt";
  const std::string edited = (folder_ / "edited").string();
  const std::string asked = (folder_ / "asked").string();
  scctest::HostRun host(folder_.string(),
                        "init\n" + Open(server, "$/Docs", docs_) +
                            "options 1\n"
                            "get " + docs_ + "\n"  // the folder: version 1 from the database
                            "echo got\n"
                            "wait-for " + edited + "\n"
                            "options 0\n"
                            "get " + guide + "\n"
                            "wait-for " + asked + "\n"
                            "uninit\n",
                        "message yes 1 个文件无法自动合并.  是否查看这些文件列表?\n"
                        "dialog 171 1086=$/Docs/guide.txt click=1002 ok\n"
                        "message yes 所有冲突都已经被解决了吗?\n");
  ASSERT_TRUE(host.WaitForOutput("got\n")) << host.Output() << host.Errors();
  ASSERT_EQ(ReadFile(guide), original);
  platform::SetReadOnly(guide, false);
  std::ofstream(guide, std::ios::trunc | std::ios::binary) << "How to stop\r\n\r\nRun the server.\r\n";
  fs::last_write_time(guide, fs::last_write_time(guide) + std::chrono::hours(1));
  std::ofstream(edited).put('\n');
  const bool answered = host.WaitForOutput("prompt: message 所有冲突都已经被解决了吗? -> yes\n");
  std::ofstream(asked).put('\n');
  EXPECT_EQ(host.Wait(), 0) << host.Errors();
  const std::string out = host.Output();
  EXPECT_TRUE(answered) << out;
  EXPECT_TRUE(LinesWith(out, "unexpected").empty()) << out;
  EXPECT_TRUE(LinesWith(out, "step failed").empty()) << out;
  // The program had the working copy first, then the baseline, then the latest version.
  const std::string recorded = ReadFile(record);
  std::istringstream lines(recorded);
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_EQ(first, guide);
  EXPECT_EQ(fs::path(second).filename(), "Version_1_guide.txt") << recorded;
  EXPECT_NE(recorded.find("\nHow to stop\r\n"), std::string::npos) << recorded;
  const auto fetches = Requests(server, 105);
  ASSERT_EQ(fetches.size(), 4u);
  EXPECT_NE(fetches[2].find("[\"GUI Merge Baseline File\",\"\"]"), std::string::npos) << fetches[2];
  EXPECT_NE(fetches[2].find("[\"Version\",\"1\"]"), std::string::npos) << fetches[2];
  EXPECT_NE(fetches[3].find("[\"GUI Merge Latest File\",\"\"]"), std::string::npos) << fetches[3];
}

}  // namespace
