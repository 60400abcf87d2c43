// The graphical client's window and the plug-in in one process, on one state folder and one
// server: each works on its own project, in turns, and neither loses what the other saved.
#include "frame_fixture.h"

#include <filesystem>

#include "command_ids.h"
#include "local_files.h"
#include "project_view.h"
#include "scc_app.h"
#include "scc_provider.h"
#include "scc_session.h"
#include "scc_test_support.h"
#include "test_server.h"
#include "tree_paths.h"
#include "wire_test_client.h"

namespace {

namespace fs = std::filesystem;
using guitest::Press;
using guitest::SetText;

class SharedStateTest : public guitest::FrameFixture {
 protected:
  SharedStateTest() {
    app.settings.projectGetLatestVersion = false;
    app.settings.recurseProjects = false;
    app.settings.promptForModifiedLocalFiles = false;
    work = dir.filePath("work").toStdString();
  }

  // A new version of index.html, checked in by bob through a connection of his own.
  void CheckInAsBob(const std::string& content) {
    tvntest::WireTestClient bob(server.Port());
    ASSERT_EQ(bob.Login("bob", server.Password())->code, 300);
    ASSERT_EQ(bob.Call(106, {{"Project", "$/Website"}, {"File", "index.html"}})->code, 304);
    const auto done = bob.Call(
        110, {{"Project", "$/Website"}, {"File", "index.html"}, {"Keep-Checked-Out", "no"}}, content);
    ASSERT_TRUE(done);
    ASSERT_TRUE(done->code == 301 || done->code == 300) << done->code;
  }

  static const tvn::FileEntry* Entry(const tvn::ProjectTree& tree, const std::string& project,
                                     const std::string& file) {
    const tvn::ProjectNode* node = tvn::FindProjectNode(tree, project);
    return node ? node->FindFile(file) : nullptr;
  }

  tvntest::TestServer server;
  std::string work;
};

TEST_F(SharedStateTest, ClientGetsAndPlugInCheckOutsInTurnsLoseNoUpdate) {
  // The window: logged in, $/Website selected with a working folder of its own.
  MakeFrame();
  ExpectConnectAndLogin(server.Port(), "alice", server.Password());
  Core().RunCommand(IdConnectToServer);
  ASSERT_TRUE(WaitLoggedIn());
  ASSERT_TRUE(WaitIdle());
  ASSERT_TRUE(frame->ProjectView().SelectPath("$/Website"));
  ASSERT_TRUE(WaitIdle());
  Core().SetFocusedPane(FocusedPane::ProjectTree);
  const std::string website = work + "/Website";
  fs::create_directories(website);
  prompts.ExpectDialog("133", [&](QDialog& dialog) {
    SetText(dialog, "1006", website);
    return Press(dialog, "1");
  });
  Core().RunCommand(IdSetWorkingFolder);
  ASSERT_TRUE(prompts.Done());

  // The plug-in: $/Docs in a folder of its own, on the same server, database and state files.
  scctest::RememberLogin(server);
  scc::CSccApp plugin;
  plugin.settings.dontReplaceLocalCopy = true;
  scc::CSccContext context;
  const std::string docs = work + "/Docs";
  fs::create_directories(docs);
  scc::OpenProjectArgs args{"alice", "$/Docs", docs, scctest::AuxPathOf(server), nullptr, 0};
  ASSERT_EQ(scc::OpenProject(plugin, context, args), scc::kOk);
  scc::CSccSession& session = plugin.Session();
  const std::string guide = docs + "/guide.txt";

  constexpr int kRounds = 50;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    const bool checkOut = round % 2 == 0;
    // bob's new version, fetched by the window.
    ASSERT_NO_FATAL_FAILURE(CheckInAsBob("round " + std::to_string(round) + "\r\n"));
    Core().RunCommand(IdGetLatestVersion);
    ASSERT_TRUE(WaitIdle());
    ASSERT_FALSE(Core().HoldsStateLock());
    const tvn::FileEntry* fetched = Entry(Core().Tree(), "$/Website", "index.html");
    ASSERT_NE(fetched, nullptr);
    const int32_t version = fetched->localVersion;
    ASSERT_EQ(version, fetched->serverVersion);

    // The plug-in checks out or undoes; its save must keep the window's fetch.
    const SccResult result = checkOut ? session.CheckoutFiles(&context, {guide})
                                      : session.UncheckoutFiles(&context, {guide});
    ASSERT_EQ(result, scc::kOk);
    const tvn::FileEntry* seen = Entry(session.Tree(), "$/Website", "index.html");
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->localVersion, version);
    EXPECT_EQ(tvn::GetFileCheckoutState(tvn::FindProjectNode(session.Tree(), "$/Docs"),
                                        "guide.txt", "alice", "$/Docs"),
              checkOut ? 2 : 0);
  }

  // Read back from the state files alone, by a plug-in that starts afresh: both sides are there.
  scc::CloseProject(plugin, context);
  scc::CSccApp fresh;
  scc::CSccContext again;
  scc::OpenProjectArgs reopen{"alice", "$/Docs", docs, scctest::AuxPathOf(server), nullptr, 0};
  ASSERT_EQ(scc::OpenProject(fresh, again, reopen), scc::kOk);
  const tvn::FileEntry* index = Entry(fresh.Session().Tree(), "$/Website", "index.html");
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->localVersion, 3 + kRounds);
  std::string bytes;
  ASSERT_TRUE(tvn::ReadFileBytes(website + "/index.html", bytes));
  EXPECT_EQ(bytes, "round " + std::to_string(kRounds - 1) + "\r\n");
  EXPECT_EQ(tvn::GetWorkingFolderOfPath(fresh.Session().Tree(), "$/Website"), website);
  scc::CloseProject(fresh, again);
}

}  // namespace
