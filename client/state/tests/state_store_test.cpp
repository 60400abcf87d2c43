#include "state_store.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "model_test_support.h"
#include "platform/app_data_folder.h"
#include "platform/tests/lock_probe.h"
#include "state_file_format.h"
#include "state_index.h"
#include "tree_paths.h"

namespace {

class StateStore : public ::testing::Test {
 protected:
  tvn::StateLocation Location() const {
    tvn::StateLocation location;
    location.stateFolder = folder_ / "servers";
    return location;
  }

  // One bracket as an operation does it: open (reloading when needed), change, save.
  tvn::StateOpenResult Open(tvn::ProjectTree& tree, platform::FileStamp& stamp,
                            const std::string& database = "Main") {
    return tvn::OpenStateFile(tree, "build.example.com", database, mutex_, stamp, false, file_,
                              Location());
  }
  bool Save(const tvn::ProjectTree& tree, platform::FileStamp& stamp, const std::string& rootLine = "$/") {
    std::vector<tvn::StateMessage> messages;
    return tvn::SaveStateFile(tree, rootLine, true, mutex_, stamp, file_, messages);
  }
  std::string StatePath(const char* name = "database1.tvn") const {
    return folder_ / ("servers/build/" + std::string(name));
  }

  ScratchFolder folder_{"store"};
  platform::NamedMutex mutex_{"TvnMutex"};
  tvn::StateFileHandle file_;
};

TEST_F(StateStore, TheIndexNumbersDatabasesAndSharesKeysWithoutRegardToCase) {
  std::vector<tvn::StateMessage> messages;
  auto servers = folder_ / "servers";
  EXPECT_EQ(tvn::ResolveStateFile(servers, "Build.Example.COM", "Main", messages), StatePath());
  EXPECT_EQ(tvn::ResolveStateFile(servers, "build", "Archive", messages),
            StatePath("database2.tvn"));
  EXPECT_EQ(tvn::ResolveStateFile(servers, "BUILD.other", "main", messages), StatePath());
  EXPECT_TRUE(messages.empty());
  std::string golden = FileBytes(std::string(std::getenv("TVN_SOURCE_DIR")) +
                                 "/client/state/tests/fixtures/index.tvn");
  EXPECT_EQ(FileBytes(StatePath("index.tvn")), golden);

  EXPECT_EQ(tvn::ResolveStateFile(servers, "192.168.1.20", "Main", messages),
            folder_ / "servers/192168001020/database1.tvn");
  EXPECT_FALSE(tvn::ResolveStateFile(servers, "..", "Main", messages).has_value());
  EXPECT_FALSE(tvn::ResolveStateFile(servers, "host", "two\r\nlines", messages).has_value());
  EXPECT_EQ(messages.size(), 2u);
}

TEST_F(StateStore, NamesInTheIndexOtherThanDatabaseNAreNeverUsed) {
  EXPECT_EQ(tvn::StateFileNumber("database12.tvn"), 12u);
  for (const char* name : {"database.tvn", "database-1.tvn", "database+1.tvn", "Database1.tvn",
                           "database1.tvn.bak", "database 1.tvn", "database99999999999.tvn"})
    EXPECT_FALSE(tvn::StateFileNumber(name).has_value()) << name;
  folder_.Write("servers/build/index.tvn",
                "Main\r\n../../escape.tvn\r\nOld\r\ndatabase7.tvn\r\nDangling\r\n");
  std::vector<tvn::StateMessage> messages;
  EXPECT_EQ(tvn::ResolveStateFile(folder_ / "servers", "build", "main", messages),
            StatePath("database8.tvn"));
  EXPECT_EQ(FileBytes(StatePath("index.tvn")),
            "Main\r\n../../escape.tvn\r\nOld\r\ndatabase7.tvn\r\nmain\r\ndatabase8.tvn\r\n");
}

// An index that cannot be read stops both the lookup and the append, with one message, and is
// left as it is.
bool IndexRefused(const std::string& servers, const std::string& path) {
  std::vector<tvn::StateMessage> messages;
  bool resolved = tvn::ResolveStateFile(servers, "build", "New", messages).has_value();
  bool appended = tvn::AppendIndexEntry(path, "New").has_value();
  return !resolved && !appended && messages.size() == 1 &&
         messages[0].text == "无法打开文件: " + path;
}

TEST_F(StateStore, AnIndexThatCannotBeReadIsNotRewritten) {
  const std::string path = StatePath("index.tvn");
  // A link that leads nowhere readable (here: to itself) stands for any unreadable index.
  std::filesystem::create_directories(folder_ / "servers/build");
  ASSERT_EQ(symlink("index.tvn", path.c_str()), 0);
  EXPECT_TRUE(IndexRefused(folder_ / "servers", path));
  struct stat st {};
  EXPECT_TRUE(lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode));
}

TEST_F(StateStore, AnIndexTheUserMayNotReadIsNotRewritten) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser can read any file";
  // An index the user may not read, say one left by a run under another account.
  const std::string index = "Main\r\ndatabase1.tvn\r\nOther\r\ndatabase2.tvn\r\n";
  const std::string path = StatePath("index.tvn");
  folder_.Write("servers/build/index.tvn", index);
  chmod(path.c_str(), 0200);
  EXPECT_TRUE(IndexRefused(folder_ / "servers", path));
  chmod(path.c_str(), 0600);
  EXPECT_EQ(FileBytes(path), index);
}

TEST_F(StateStore, OpenSaveAndReloadOnlyWhenTheFileChanged) {
  tvn::ProjectTree tree;
  platform::FileStamp stamp;
  auto opened = Open(tree, stamp);
  EXPECT_TRUE(opened.locked && opened.created && !opened.reloaded);
  EXPECT_FALSE(OtherProcessCanLock(mutex_.LockFile()));  // held from open to save
  tree.SetRoot("$/")->AddChild("p")->Node().workingFolder = "/w/p";
  ASSERT_TRUE(Save(tree, stamp, "$/p"));
  EXPECT_TRUE(OtherProcessCanLock(mutex_.LockFile()));
  EXPECT_EQ(FileBytes(StatePath()),
            "$$$Version 3.0$$$\r\n$/p\r\n$/\r\n\r\np\r\n/w/p\r\n\r\n\r\n\r\n\r\n");

  // Another client loads it, and the first one's own file is not read again.
  tvn::ProjectTree other;
  platform::FileStamp otherStamp;
  opened = Open(other, otherStamp);
  EXPECT_TRUE(opened.reloaded);
  EXPECT_EQ(opened.rootLine, "$/p");
  EXPECT_EQ(tvn::GetWorkingFolderOfPath(other, "$/p"), "/w/p");
  tvn::FindProjectNode(other, "$/p")->workingFolder = "/changed";
  ASSERT_TRUE(Save(other, otherStamp));

  tvn::FindProjectNode(tree, "$/p")->workingFolder = "/unsaved";
  opened = Open(tree, stamp);
  EXPECT_TRUE(opened.reloaded);  // the other client saved since
  EXPECT_EQ(tvn::GetWorkingFolderOfPath(tree, "$/p"), "/changed");
  ASSERT_TRUE(Save(tree, stamp));
  tvn::FindProjectNode(tree, "$/p")->workingFolder = "/in memory";
  opened = Open(tree, stamp);
  EXPECT_FALSE(opened.reloaded);  // unchanged since this client's own save
  EXPECT_EQ(tvn::GetWorkingFolderOfPath(tree, "$/p"), "/in memory");
  std::vector<tvn::StateMessage> messages;
  tvn::SaveStateFile(tree, "$/", false, mutex_, stamp, file_, messages);  // closed, not written
  EXPECT_NE(FileBytes(StatePath()).find("/changed"), std::string::npos);
  stamp.Clear();  // a disconnect
  EXPECT_TRUE(Open(tree, stamp).reloaded);
  tvn::ProjectTree empty;
  ASSERT_TRUE(Save(empty, stamp));  // an empty tree does not wipe the file
  EXPECT_NE(FileBytes(StatePath()).find("/changed"), std::string::npos);
}

TEST_F(StateStore, ADamagedFileIsKeptAsideAndNotOverwritten) {
  std::vector<tvn::StateMessage> messages;
  ASSERT_TRUE(tvn::ResolveStateFile(folder_ / "servers", "build", "Main", messages));
  const std::string damaged = "$$$Version 3.0$$$\r\n$/\r\n$/\r\n/w\r\n";
  folder_.Write("servers/build/database1.tvn", damaged);
  tvn::ProjectTree tree;
  tree.SetRoot("$/")->Node().workingFolder = "/kept";
  platform::FileStamp stamp;
  auto opened = Open(tree, stamp);
  EXPECT_FALSE(opened.reloaded);
  EXPECT_TRUE(opened.created);
  ASSERT_EQ(opened.messages.size(), 1u);
  EXPECT_EQ(opened.messages[0].text, "错误解析 " + StatePath());
  EXPECT_EQ(tree.Root()->Node().workingFolder, "/kept");
  EXPECT_EQ(FileBytes(StatePath() + ".bad"), damaged);
  ASSERT_TRUE(Save(tree, stamp));
  EXPECT_EQ(FileBytes(StatePath() + ".bad"), damaged);
  EXPECT_TRUE(tvn::ParseStateFile(FileBytes(StatePath())).has_value());

  // An empty file (a session that never saved) is new, not damaged.
  folder_.Write("servers/build/database1.tvn", "");
  opened = Open(tree, stamp);
  EXPECT_TRUE(opened.created && opened.messages.empty());
  Save(tree, stamp);
}

TEST_F(StateStore, AReadOnlyFileIsReadButNeverWritten) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser can write any file";
  tvn::ProjectTree tree;
  platform::FileStamp stamp;
  Open(tree, stamp);
  tree.SetRoot("$/");
  ASSERT_TRUE(Save(tree, stamp));
  platform::SetReadOnly(StatePath(), true);
  const std::string before = FileBytes(StatePath());
  stamp.Clear();
  auto opened = Open(tree, stamp);
  EXPECT_TRUE(opened.reloaded);
  ASSERT_EQ(opened.messages.size(), 1u);
  EXPECT_EQ(opened.messages[0].kind, tvn::StateMessage::kInformation);
  EXPECT_EQ(opened.messages[0].text, "Opening file " + StatePath() +
                                         " in read-only mode.\nStatus information will not be "
                                         "persisted during this session");
  tree.Root()->Node().workingFolder = "/new";
  ASSERT_TRUE(Save(tree, stamp));
  EXPECT_EQ(FileBytes(StatePath()), before);
}

TEST_F(StateStore, OlderPlacesAreUpgraded) {
  tvn::StateLocation location = Location();
  location.moduleName = folder_ / "bin/tvn";
  // The older folder beside the program, copied once.
  folder_.Write("bin/servers/build/index.tvn", "Main\r\ndatabase1.tvn\r\n");
  folder_.Write("bin/servers/build/database1.tvn",
                "$$$Version 3.0$$$\r\n$/\r\n$/\r\n/old/folder\r\n\r\n\r\n");
  tvn::ProjectTree tree;
  platform::FileStamp stamp;
  auto opened =
      tvn::OpenStateFile(tree, "build", "Main", mutex_, stamp, false, file_, location);
  EXPECT_TRUE(opened.reloaded);
  EXPECT_EQ(tree.Root()->Node().workingFolder, "/old/folder");
  Save(tree, stamp);

  // The oldest file per server beside the program, moved into a new database's file.
  folder_.Write("bin/other.tvn", "first line\r\n$/\r\n$/\r\n/oldest\r\n\r\n\r\n");
  tvn::ProjectTree second;
  platform::FileStamp secondStamp;
  opened = tvn::OpenStateFile(second, "other", "Main", mutex_, secondStamp, false, file_, location);
  EXPECT_TRUE(opened.reloaded);
  EXPECT_EQ(second.Root()->Node().workingFolder, "/oldest");
  EXPECT_FALSE(platform::FileExists(folder_ / "bin/other.tvn"));
  Save(second, secondStamp);
}

TEST_F(StateStore, TwoProcessesLoseNoUpdate) {
  const int rounds = 150;
  // Each process keeps its own tree across rounds, as a running client does, adds one file
  // per round and increments a shared counter (the local version of "counter").
  auto work = [&](const char* who) {
    tvn::ProjectTree tree;
    platform::FileStamp stamp;
    for (int i = 0; i < rounds; ++i) {
      auto opened = Open(tree, stamp);
      if (!opened.locked) return false;
      if (!tree.Root()) tree.SetRoot("$/");
      auto& node = tree.Root()->Node();
      bool added = false;
      auto* counter = node.FindOrAddFile("counter", &added);
      if (added) counter->localVersion = 0;
      ++counter->localVersion;
      counter->localTime = 0;
      node.FindOrAddFile(std::string(who) + std::to_string(i));
      if (!Save(tree, stamp)) return false;
    }
    return true;
  };
  pid_t child = fork();
  if (child == 0) _exit(work("child") ? 0 : 1);
  bool mine = work("parent");
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(mine);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  auto contents = tvn::ParseStateFile(FileBytes(StatePath()));
  ASSERT_TRUE(contents.has_value());
  ASSERT_EQ(contents->root.files.size(), 1u + 2 * rounds);
  EXPECT_EQ(contents->root.files[0].name, "counter");
  EXPECT_EQ(contents->root.files[0].localVersion, 2 * rounds);
}

TEST_F(StateStore, KillingTheHolderFreesTheStateFileAtOnce) {
  pid_t child = ChildHoldingLock([&] {
    static tvn::ProjectTree tree;
    static platform::FileStamp stamp;
    return Open(tree, stamp).locked;
  });
  ASSERT_GT(child, 0);
  EXPECT_FALSE(OtherProcessCanLock(mutex_.LockFile()));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(OtherProcessCanLock(mutex_.LockFile()));
  tvn::ProjectTree tree;
  platform::FileStamp stamp;
  EXPECT_TRUE(Open(tree, stamp).locked);
  tree.SetRoot("$/");
  EXPECT_TRUE(Save(tree, stamp));
}

TEST_F(StateStore, TheMutexLivesInTheProductDataFolder) {
  EXPECT_EQ(mutex_.LockFile(), platform::ProductDataFolder() + "/TvnMutex.lock");
  EXPECT_EQ(tvn::GetStateFolder(), platform::ProductDataFolder() + "/servers");
  EXPECT_TRUE(platform::IsFolder(platform::ProductDataFolder()));
}

}  // namespace
