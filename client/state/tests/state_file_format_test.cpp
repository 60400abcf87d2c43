#include "state_file_format.h"

#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "model_test_support.h"
#include "project_tree_body.h"
#include "tree_paths.h"

namespace {

std::string Fixture(const char* name) {
  return FileBytes(std::string(std::getenv("TVN_SOURCE_DIR")) + "/client/state/tests/fixtures/" +
                   name);
}

// The server version is not part of the state file.
constexpr int kServer = 99;

// The tree that fixtures/database1.tvn describes.
void BuildKnownTree(tvn::ProjectTree& tree) {
  auto* root = tree.SetRoot("$/");
  root->Node().cloaked = root->Node().deploy = true;
  root->Node().workingFolder = "/home/me/work";
  auto* a = root->AddChild("a");
  a->Node().cloaked = true;
  auto* b = a->AddChild("b");
  b->Node().deploy = true;
  b->Node().workingFolder = "/elsewhere/b";
  AddFile(b, "deep.txt", kServer, 2, 1700000000);
  AddFile(a, "x.c", kServer, 1, 4102444800);  // 2100: kept as its low 32 bits
  root->AddChild("c");
  auto* docs = root->AddChild("文档");
  docs->Node().workingFolder = "/home/me/文档";
  AddFile(docs, "说明.txt", kServer, 1, 0);
  AddFile(root, "readme.txt", kServer, 3, 1700000000);
  AddFile(root, "unknown.bin", kServer, -1, 1700000000);  // no version: no time written either
}

TEST(StateFileFormat, WritesTheGoldenBytesAndReadsThemBackEqual) {
  tvn::ProjectTree tree;
  BuildKnownTree(tree);
  const std::string golden = Fixture("database1.tvn");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(tvn::FormatStateFile(tree, "$/a/b"), golden);

  auto contents = tvn::ParseStateFile(golden);
  ASSERT_TRUE(contents.has_value());
  EXPECT_FALSE(contents->oldFormat);
  EXPECT_EQ(contents->rootLine, "$/a/b");
  tvn::ProjectTree loaded;
  tvn::ApplyStateFile(loaded, *contents, false);
  EXPECT_EQ(tvn::FormatStateFile(loaded, contents->rootLine), golden);
  // A cloaked and deployed root keeps both marks.
  EXPECT_TRUE(loaded.Root()->Node().cloaked);
  EXPECT_TRUE(loaded.Root()->Node().deploy);
  EXPECT_EQ(loaded.Root()->image, tvn::project_image::kCloakedDeploy);
  auto* a = tvn::FindTreeItemByPath(loaded, "$/a");
  EXPECT_TRUE(a->Node().cloaked && !a->Node().deploy);
  EXPECT_EQ(a->image, tvn::project_image::kCloaked);
  EXPECT_EQ(tvn::FindTreeItemByPath(loaded, "$/a/b")->image, tvn::project_image::kDeploy);
  EXPECT_EQ(a->Node().FindFile("x.c")->localTime, int64_t(4102444800) - (int64_t(1) << 32));
  EXPECT_EQ(loaded.Root()->Node().FindFile("unknown.bin")->localVersion, -1);
  EXPECT_FALSE(loaded.Root()->Node().FindFile("unknown.bin")->localTime.has_value());
}

TEST(StateFileFormat, EveryMarkCombinationOnEveryLevelRoundTrips) {
  for (int marks = 0; marks < 4; ++marks) {
    tvn::ProjectTree tree;
    auto* root = tree.SetRoot("$/");
    auto* child = root->AddChild("p");
    for (auto* item : {root, child}) {
      item->Node().cloaked = marks & 1;
      item->Node().deploy = marks & 2;
    }
    auto contents = tvn::ParseStateFile(tvn::FormatStateFile(tree, "$/"));
    ASSERT_TRUE(contents.has_value()) << marks;
    for (const auto* project : {&contents->root, &contents->root.children.at(0)}) {
      EXPECT_EQ(project->cloaked, bool(marks & 1)) << marks << project->name;
      EXPECT_EQ(project->deploy, bool(marks & 2)) << marks << project->name;
    }
    EXPECT_EQ(contents->root.name, "$/");
    EXPECT_EQ(contents->root.children[0].name, "p");
  }
}

TEST(StateFileFormat, NamesTheReaderWouldRefuseAreNeverWritten) {
  tvn::ProjectTree tree;
  auto* root = tree.SetRoot("$/");
  root->AddChild("$odd")->AddChild("below");
  root->AddChild("a\\b");
  AddFile(root->AddChild("ok"), "..", kServer, 1, 5);
  AddFile(root, "fine.txt", kServer, 1, 5);
  const std::string bytes = tvn::FormatStateFile(tree, "$/");
  EXPECT_EQ(bytes, "$$$Version 3.0$$$\r\n$/\r\n$/\r\n\r\nok\r\n\r\n\r\n\r\n\r\n"
                   "fine.txt\r\n1\r\n5\r\n0\r\n\r\n");
  EXPECT_TRUE(tvn::ParseStateFile(bytes).has_value());
}

TEST(StateFileFormat, OlderFilesConvertTheirTimes) {
  const char* old = std::getenv("TZ");
  std::string saved = old ? old : "";
  setenv("TZ", "XYZ-3", 1);  // three hours east of UTC, no daylight saving
  tzset();
  auto contents = tvn::ParseStateFile(Fixture("database-old-format.tvn"));
  old ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
  tzset();
  ASSERT_TRUE(contents.has_value());
  EXPECT_TRUE(contents->oldFormat);
  EXPECT_EQ(contents->rootLine, "$/");
  EXPECT_EQ(contents->root.workingFolder, "/w");
  ASSERT_EQ(contents->root.files.size(), 1u);
  // The UTC fields of 1700000000 taken as local fields three hours ahead of UTC.
  EXPECT_EQ(contents->root.files[0].localTime, 1700000000 - 3 * 3600);
}

TEST(StateFileFormat, DamagedFilesAreRecognised) {
  const std::string golden = Fixture("database1.tvn");
  for (size_t cut = 0; cut < golden.size(); ++cut)
    ASSERT_FALSE(tvn::ParseStateFile(golden.substr(0, cut)).has_value()) << "cut at " << cut;
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string bytes = golden;
    bytes.replace(bytes.find(from), from.size(), to);
    return bytes;
  };
  const std::string damaged[] = {
      replaced("\r\nc\r\n", "\r\n..\r\n"),          // a name that leaves its folder
      replaced("\r\nc\r\n", "\r\nc/d\r\n"),
      replaced("\r\nc\r\n", "\r\n$c\r\n"),          // one dollar is no mark
      replaced("\r\nc\r\n", "\r\n$$$$c\r\n"),       // nor are four
      replaced("deep.txt", "../deep.txt"),
      replaced("\r\n2\r\n", "\r\ntwo\r\n"),
      replaced("1700000000", "17e8"),
      replaced("$$$$$$/", "$/x"),                    // the root is "$/"
  };
  for (const auto& bytes : damaged) EXPECT_FALSE(tvn::ParseStateFile(bytes).has_value()) << bytes;

  std::string deep = std::string(tvn::kStateVersionLine) + "\r\n$/\r\n$/\r\n\r\n";
  for (int i = 0; i <= tvn::kMaxStateDepth; ++i) deep += "p\r\n\r\n";
  for (int i = 0; i <= tvn::kMaxStateDepth + 1; ++i) deep += "\r\n\r\n";
  EXPECT_FALSE(tvn::ParseStateFile(deep).has_value());
}

TEST(StateFileFormat, ApplyingMergesIntoTheTreeThatIsThere) {
  tvn::ProjectTree state;
  auto* root = state.SetRoot("$/");
  auto* a = root->AddChild("A");
  a->Node().deploy = true;
  a->Node().workingFolder = "/from/state";
  AddFile(a, "Kept.txt", kServer, 4, 1000);
  root->AddChild("B");
  auto contents = tvn::ParseStateFile(tvn::FormatStateFile(state, "$/"));
  ASSERT_TRUE(contents.has_value());

  tvn::ProjectTree tree;
  auto* liveRoot = tree.SetRoot("$/");
  auto* z = liveRoot->AddChild("z");
  auto* liveA = liveRoot->AddChild("a");
  liveA->Node().cloaked = true;
  AddFile(liveA, "kept.txt", kServer, -1, std::nullopt);
  AddFile(liveA, "dropped.txt", kServer, 1, 5);
  tvn::ApplyStateFile(tree, *contents, false);
  ASSERT_EQ(liveRoot->Children().size(), 3u);
  EXPECT_EQ(liveRoot->Children()[0].get(), liveA);  // reused by name, then sorted
  EXPECT_EQ(liveRoot->Children()[1]->Text(), "B");
  EXPECT_EQ(liveRoot->Children()[2].get(), z);
  EXPECT_TRUE(liveA->Node().cloaked);  // marks are set, never cleared
  EXPECT_TRUE(liveA->Node().deploy);
  EXPECT_EQ(liveA->Node().workingFolder, "/from/state");
  ASSERT_EQ(liveA->Node().files.size(), 1u);
  EXPECT_EQ(liveA->Node().files[0]->name, "kept.txt");
  EXPECT_EQ(liveA->Node().files[0]->localVersion, 4);
  EXPECT_EQ(liveA->Node().files[0]->serverVersion, 99);
  EXPECT_FALSE(liveA->Node().files[0]->seen);

  tvn::ApplyStateFile(tree, *contents, true);  // createAll: new items beside the old
  EXPECT_EQ(liveRoot->Children().size(), 5u);
}

TEST(StateFileFormat, TheDeepestTreeTheRepliesCanBuildRoundTrips) {
  std::string body = "$/\r\n";
  for (int i = 0; i < tvn::kMaxProjectDepth - 1; ++i) body += "p\r\n";
  for (int i = 0; i < tvn::kMaxProjectDepth; ++i) body += "\r\n";
  tvn::ProjectTree tree;
  ASSERT_TRUE(tvn::BuildProjectTree(tree, body).complete);
  EXPECT_TRUE(tvn::ParseStateFile(tvn::FormatStateFile(tree, "$/")).has_value());
}

}  // namespace
