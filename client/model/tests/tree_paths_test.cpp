#include "tree_paths.h"

#include <gtest/gtest.h>

#include "local_time.h"
#include "server_path_relation.h"
#include "model_test_support.h"

namespace {

class TreePaths : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = tree_.SetRoot("$/");
    a_ = root_->AddChild("a");
    b_ = a_->AddChild("b");
    c_ = b_->AddChild("c");
    own_ = a_->AddChild("own");
  }
  tvn::ProjectTree tree_;
  tvn::ProjectTreeItem *root_, *a_, *b_, *c_, *own_;
};

TEST_F(TreePaths, ServerPathsAndLookups) {
  EXPECT_EQ(tvn::GetTreeItemPath(root_), "$/");
  EXPECT_EQ(tvn::GetTreeItemPath(c_), "$/a/b/c");
  EXPECT_EQ(tvn::FindTreeItemByPath(tree_, "$/"), root_);
  EXPECT_EQ(tvn::FindTreeItemByPath(tree_, "$/A/b/C"), c_);
  EXPECT_EQ(tvn::FindTreeItemByPath(tree_, "$/a/b/"), b_);
  EXPECT_EQ(tvn::FindTreeItemByPath(tree_, "$/a/x"), nullptr);
  EXPECT_EQ(tvn::FindTreeItemByPath(tree_, "$/a//b"), nullptr);
  EXPECT_EQ(tvn::FindTreeItemByPath(tree_, "a/b"), nullptr);
  EXPECT_EQ(tvn::FindProjectNode(tree_, "$/a/b"), &b_->Node());
  EXPECT_EQ(tvn::JoinServerPath("$/", "f"), "$/f");
  EXPECT_EQ(tvn::JoinServerPath("$/a", "f"), "$/a/f");
}

TEST_F(TreePaths, WorkingFoldersAreInherited) {
  EXPECT_EQ(tvn::GetWorkingFolder(c_), "");
  a_->Node().workingFolder = "/home/me/work";
  own_->Node().workingFolder = "/elsewhere";
  EXPECT_EQ(tvn::GetWorkingFolder(c_), "/home/me/work/b/c");
  EXPECT_EQ(tvn::GetWorkingFolder(own_), "/elsewhere");
  a_->Node().workingFolder = "/home/me/work/";
  EXPECT_EQ(tvn::GetWorkingFolder(c_), "/home/me/work/b/c");
  EXPECT_EQ(tvn::GetWorkingFolderOfPath(tree_, "$/a/B"), "/home/me/work/b");
  EXPECT_EQ(tvn::GetWorkingFolderOfPath(tree_, "$/nowhere"), "");
  EXPECT_EQ(tvn::GetWorkingFolder(nullptr), "");
}

TEST_F(TreePaths, StatusSearchAndLocalFileState) {
  ScratchFolder folder("search");
  a_->Node().workingFolder = folder.Path();
  folder.Write("top.txt", "x", 1700000000);
  folder.Write("b/deep.txt", "x", 1700000000);
  auto fetched = tvn::GetFileModTime(folder / "top.txt");
  AddFile(a_, "top.txt", 2, 1, fetched);
  AddFile(a_, "lost.txt", 1, 1, fetched);
  AddFile(b_, "deep.txt", 3, 2, fetched);

  std::vector<tvn::StatusMatch> found;
  tvn::CollectFilesByStatus(a_, false, "me", "old", found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].path, "$/a/top.txt");
  EXPECT_EQ(found[0].user, "me");
  EXPECT_EQ(found[0].status, "old");
  tvn::CollectFilesByStatus(a_, true, "me", "Old", found);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[2].path, "$/a/b/deep.txt");

  EXPECT_EQ(tvn::GetLocalFileState(&a_->Node(), "top.txt", folder.Path()), tvn::kLocalOutdated);
  EXPECT_EQ(tvn::GetLocalFileState(&a_->Node(), "lost.txt", folder.Path()), tvn::kLocalUnknown);
  EXPECT_EQ(tvn::GetLocalFileState(&a_->Node(), "none.txt", folder.Path()), tvn::kLocalUnknown);
  a_->Node().FindFile("top.txt")->localVersion = 2;
  EXPECT_EQ(tvn::GetLocalFileStateOfPath(&a_->Node(), folder / "top.txt"), tvn::kLocalCurrent);
  platform::SetLastWriteTime(folder / "top.txt", 1700000100);
  EXPECT_EQ(tvn::GetLocalFileStateOfPath(&a_->Node(), folder / "top.txt"), tvn::kLocalChanged);
}

}  // namespace

namespace {

// Sharing a project into itself or below it recursively would copy it into itself forever; a
// sibling that only starts with the same letters must still be allowed.
TEST(ServerPathRelation, BelowOnlyAtASlashBoundary)
{
    struct Case {
        const char *path, *ancestor;
        bool below;
    } cases[] = {
        {"$/a", "$/a", true},     {"$/a/b", "$/a", true},  {"$/A/B", "$/a", true},
        {"$/ab", "$/a", false},   {"$/a", "$/a/b", false}, {"$/b", "$/a", false},
        {"$/a/b", "$/", true},    {"$/", "$/", true},      {"$/a/b", "$/a/", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tvn::IsSameOrBelowServerPath(c.path, c.ancestor), c.below)
            << c.path << " below " << c.ancestor;
}

}  // namespace
