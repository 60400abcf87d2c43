// The plug-in's timers in process, against tvnserver: each job runs under the global lock for
// every open project, and the periods keep their lower bound.
#include "scc_timer_wnd.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "scc_app.h"
#include "scc_provider.h"
#include "scc_session.h"
#include "scc_test_support.h"
#include "scripted_prompts.h"
#include "test_server.h"

namespace {

using scctest::ReadFile;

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

TEST(SccTimerTest, TimersWorkForEveryOpenProjectAndTheLastCloseDisconnects) {
  tvntest::TestServer server;
  scctest::RememberLogin(server);
  tvntest::ScriptedPrompts prompts;
  scc::CSccApp app;
  const std::string aux = scctest::AuxPathOf(server);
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

  // Closing one of two projects keeps the connection; closing the last one ends it.
  scc::CloseProject(app, website);
  EXPECT_TRUE(app.Session().IsConnected());
  EXPECT_EQ(app.Session().Timers(), timers);

  // Disconnected, the jobs send nothing.
  app.Session().SetConnected(false);
  timers->OnTimer(scc::CSccTimerWnd::kFileListTimer);
  EXPECT_EQ(ReadFile(log), after);
  app.Session().SetConnected(true);
  scc::CloseProject(app, docs);
  EXPECT_FALSE(app.Session().IsConnected());
  EXPECT_EQ(app.Session().Timers(), nullptr);
}

}  // namespace
