// The plug-in's timers in process, against tvnserver: each job runs under the global lock for
// every open project, and the periods keep their lower bound.
#include "scc_timer_wnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "client_settings.h"
#include "scc_app.h"
#include "scc_provider.h"
#include "scc_session.h"
#include "scripted_prompts.h"
#include "stored_password.h"
#include "test_server.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(SccTimerTest, PeriodsAreWholeMinutesOfAtLeastOne) {
  EXPECT_EQ(scc::CSccTimerWnd::Period(0).count(), 1);
  EXPECT_EQ(scc::CSccTimerWnd::Period(-5).count(), 1);
  EXPECT_EQ(scc::CSccTimerWnd::Period(7).count(), 7);
}

TEST(SccTimerTest, FileListTimerAsksForEveryOpenProjectAndKeepAliveSendsItsRequest) {
  tvntest::TestServer server;
  {
    platform::SettingsStore store;
    platform::ProtectedData protection(StoredPasswordKeyFolder());
    store.WriteString(kClientSettingsKey, "Connection0",
                      "127.0.0.1|" + std::to_string(server.Port()) + "|alice|Main");
    ASSERT_TRUE(StorePassword(store, protection, kClientSettingsKey, "Password0", server.Password()));
    store.WriteString(kClientSettingsKey, "Remember Password", "on");
    ASSERT_TRUE(store.Flush());
  }
  tvntest::ScriptedPrompts prompts;
  scc::CSccApp app;
  const std::string aux = "127.0.0.1:" + std::to_string(server.Port()) + ":Main";
  const std::string work = std::filesystem::temp_directory_path().string();
  scc::CSccContext docs, website;
  scc::OpenProjectArgs openDocs{"alice", "$/Docs", work + "/Docs", aux, nullptr, 0};
  scc::OpenProjectArgs openWebsite{"alice", "$/Website", work + "/Website", aux, nullptr, 0};
  ASSERT_EQ(scc::OpenProject(app, docs, openDocs), scc::kOk);
  ASSERT_EQ(scc::OpenProject(app, website, openWebsite), scc::kOk);
  scc::CSccTimerWnd* timers = app.Session().Timers();
  ASSERT_NE(timers, nullptr);
  const std::string log = server.Folder() + "/requests.jsonl";
  const size_t listsBefore = Count(ReadFile(log), "\"code\":102");

  timers->OnTimer(scc::CSccTimerWnd::kFileListTimer);
  timers->OnTimer(scc::CSccTimerWnd::kKeepAliveTimer);
  const std::string after = ReadFile(log);
  EXPECT_EQ(Count(after, "\"code\":102") - listsBefore, 2u);
  EXPECT_NE(after.rfind("[\"Project\",\"$/Website\"]"), std::string::npos);
  EXPECT_EQ(Count(after, "\"code\":123"), 1u);

  // Disconnected, the jobs send nothing.
  app.Session().SetConnected(false);
  timers->OnTimer(scc::CSccTimerWnd::kFileListTimer);
  EXPECT_EQ(ReadFile(log), after);
  scc::CloseProject(app, website);
  scc::CloseProject(app, docs);
}

}  // namespace
