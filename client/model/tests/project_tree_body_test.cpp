#include "project_tree_body.h"

#include <gtest/gtest.h>

#include "model_test_support.h"
#include "tree_paths.h"

namespace {

// The tree as indented names, for comparisons.
std::string Outline(const tvn::ProjectTreeItem* item, int depth = 0) {
  if (!item) return "(empty)";
  std::string text = std::string(depth * 2, ' ') + item->Text() + "\n";
  for (const auto& child : item->Children()) text += Outline(child.get(), depth + 1);
  return text;
}

const std::string kExample = Body({"$/", "a", "b", "", "", "c", "", ""});

TEST(ProjectTreeBody, BuildsTheExampleTree) {
  tvn::ProjectTree tree;
  auto result = tvn::BuildProjectTree(tree, kExample);
  ASSERT_TRUE(result.complete);
  EXPECT_EQ(Outline(tree.Root()), "$/\n  a\n    b\n  c\n");
  auto* b = tvn::FindTreeItemByPath(tree, "$/A/B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(tvn::GetTreeItemPath(b), "$/a/b");
  EXPECT_EQ(b->image, 0);
  EXPECT_EQ(b->selectedImage, 1);
}

TEST(ProjectTreeBody, TruncatedOrMisrootedBodiesLeaveTheTreeAlone) {
  tvn::ProjectTree tree;
  ASSERT_TRUE(tvn::BuildProjectTree(tree, Body({"$/", "old", "", ""})).complete);
  const std::string before = Outline(tree.Root());
  for (size_t cut = 0; cut < kExample.size(); ++cut) {
    auto result = tvn::BuildProjectTree(tree, kExample.substr(0, cut));
    EXPECT_FALSE(result.complete) << cut;
    ASSERT_EQ(Outline(tree.Root()), before) << "cut at " << cut;
  }
  EXPECT_FALSE(tvn::BuildProjectTree(tree, Body({"$/x", "", ""})).complete);
  EXPECT_FALSE(tvn::BuildProjectTree(tree, Body({"a", ""})).complete);
  EXPECT_EQ(Outline(tree.Root()), before);
}

// A chain of `depth` projects "p" below the body's first line.
std::string Nested(int depth) {
  std::string body = "$/\r\n";
  for (int i = 0; i < depth; ++i) body += "p\r\n";
  for (int i = 0; i <= depth; ++i) body += "\r\n";
  return body;
}

TEST(ProjectTreeBody, DepthIsBounded) {
  tvn::ProjectTree tree;
  EXPECT_TRUE(tvn::BuildProjectTree(tree, Nested(tvn::kMaxProjectDepth - 1)).complete);
  EXPECT_FALSE(tvn::BuildProjectTree(tree, Nested(tvn::kMaxProjectDepth + 1)).complete);
  EXPECT_FALSE(tvn::BuildProjectTree(tree, Nested(100000)).complete);  // no stack overflow
}

TEST(ProjectTreeBody, ARefreshDeepInTheTreeIsHeldToTheSameBound) {
  tvn::ProjectTree tree;
  ASSERT_TRUE(tvn::BuildProjectTree(tree, Nested(300)).complete);
  tvn::ProjectTreeItem* deep = tree.Root();
  while (!deep->Children().empty()) deep = deep->Children()[0].get();
  const int room = tvn::kMaxProjectDepth - 1 - 300;  // levels left below the deepest project
  EXPECT_FALSE(tvn::MergeProjectTree(*deep, Nested(room + 1)).complete);
  EXPECT_TRUE(deep->Children().empty());
  EXPECT_TRUE(tvn::MergeProjectTree(*deep, Nested(room)).complete);
}

TEST(ProjectTreeBody, HostileNamesAreRefusedWithTheirSubprojects) {
  tvn::ProjectTree tree;
  auto result = tvn::BuildProjectTree(
      tree, Body({"$/", "../x", "inner", "", "", "a/b", "", "a\rb", "", "$$$hidden", "", "..", "",
                  "a\\b", "", "ok", "", ""}));
  ASSERT_TRUE(result.complete);
  EXPECT_EQ(Outline(tree.Root()), "$/\n  ok\n");
  EXPECT_EQ(result.log.size(), 6u);
  EXPECT_NE(result.log[2].find("a\\x0db"), std::string::npos);
}

TEST(ProjectTreeBody, MergeAddsSortsAndPrunesOnlyAfterACompleteBody) {
  tvn::ProjectTree tree;
  ASSERT_TRUE(tvn::BuildProjectTree(tree, Body({"$/", "z", "", "gone", "", "a", "keep", "", "", ""}))
                  .complete);
  auto* a = tvn::FindChildItem(tree.Root(), "a");
  a->Node().workingFolder = "/w/a";
  const std::string before = Outline(tree.Root());
  const std::string refresh = Body({"$/", "Z", "", "b", "", "a", "keep", "", "new", "", "", ""});
  for (size_t cut = 0; cut < refresh.size(); ++cut) {
    EXPECT_FALSE(tvn::MergeProjectTree(*tree.Root(), refresh.substr(0, cut)).complete);
    ASSERT_EQ(Outline(tree.Root()), before) << "cut at " << cut;
  }
  auto result = tvn::MergeProjectTree(*tree.Root(), refresh);
  ASSERT_TRUE(result.complete);
  EXPECT_TRUE(result.changed);
  EXPECT_EQ(Outline(tree.Root()), "$/\n  a\n    keep\n    new\n  b\n  z\n");
  EXPECT_EQ(tvn::FindChildItem(tree.Root(), "a"), a);  // kept items keep their nodes
  EXPECT_EQ(a->Node().workingFolder, "/w/a");
  EXPECT_FALSE(a->Node().seen);
  EXPECT_FALSE(tvn::MergeProjectTree(*tree.Root(), refresh).changed);
}

}  // namespace
