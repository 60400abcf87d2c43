#include "project_tree_edits.h"

#include <gtest/gtest.h>

#include "tree_paths.h"

namespace {

using tvn::EnsurePathItems;
using tvn::GetFolderOfUnknownProject;

std::vector<std::string> ChildNames(const tvn::ProjectTreeItem *item)
{
  std::vector<std::string> names;
  for (const auto &child : item->Children()) names.push_back(child->Text());
  return names;
}

TEST(EnsurePathItems, CreatesEveryMissingLevelInOrderAndSortsThem) {
  tvn::ProjectTree tree;
  tvn::ProjectTreeItem *root = tree.SetRoot("$/");
  root->AddChild("z");
  tvn::ProjectTreeItem *c = EnsurePathItems(tree, "$/a/b/c");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(tvn::GetTreeItemPath(c), "$/a/b/c");
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"a", "z"}));
  // Existing items are found, never duplicated, whatever the case of the request.
  EXPECT_EQ(EnsurePathItems(tree, "$/A/B/C"), c);
  EXPECT_EQ(root->Children().size(), 2u);
  EXPECT_EQ(EnsurePathItems(tree, "$/"), root);
}

TEST(EnsurePathItems, RefusesPathsThatCannotBeProjects) {
  tvn::ProjectTree tree;
  EXPECT_EQ(EnsurePathItems(tree, "$/a"), nullptr) << "no root yet";
  tree.SetRoot("$/");
  // A name that would climb out of a working folder, and a path without any "/".
  for (const char *path : {"$/..", "$/a/../b", "$/a\\b", "$/$$cloak", "nothing"})
    EXPECT_EQ(EnsurePathItems(tree, path), nullptr) << path;
  EXPECT_TRUE(tree.Root()->Children().empty()) << "a refused deep level creates no parents";
}

TEST(UnknownProjectFolder, NearestKnownAncestorsFolderAndTheNamesBelowIt) {
  tvn::ProjectTree tree;
  tvn::ProjectTreeItem *root = tree.SetRoot("$/");
  tvn::ProjectTreeItem *a = root->AddChild("a");
  EXPECT_EQ(GetFolderOfUnknownProject(tree, "$/a/x/y"), "") << "no folder anywhere";
  a->Node().workingFolder = "relative/work";
  EXPECT_EQ(GetFolderOfUnknownProject(tree, "$/a/x/y"), "") << "a relative folder is not used";
  root->Node().workingFolder = "/work";
  a->Node().workingFolder.clear();
  EXPECT_EQ(GetFolderOfUnknownProject(tree, "$/a/x/y"), "/work/a/x/y");
  EXPECT_EQ(GetFolderOfUnknownProject(tree, "$/a/../y"), "");
}

TEST(SetProjectWorkingFolder, ForgetsVersionsOnlyWhereTheFolderIsInherited) {
  tvn::ProjectTree tree;
  tvn::ProjectTreeItem *a = tree.SetRoot("$/")->AddChild("a");
  tvn::ProjectTreeItem *b = a->AddChild("b");
  tvn::ProjectTreeItem *c = a->AddChild("c");
  tvn::ProjectTreeItem *below = c->AddChild("d");
  c->Node().workingFolder = "/own";
  for (tvn::ProjectTreeItem *item : {a, b, c, below})
    item->Node().FindOrAddFile("f")->localVersion = 3;
  // A first folder: nothing was fetched through an old one, so nothing is forgotten.
  ASSERT_TRUE(tvn::SetProjectWorkingFolder(a, "/first"));
  EXPECT_EQ(a->Node().FindFile("f")->localVersion, 3);
  ASSERT_TRUE(tvn::SetProjectWorkingFolder(a, "/second"));
  EXPECT_EQ(a->Node().workingFolder, "/second");
  EXPECT_EQ(a->Node().FindFile("f")->localVersion, -1);
  EXPECT_EQ(b->Node().FindFile("f")->localVersion, -1);
  EXPECT_EQ(c->Node().FindFile("f")->localVersion, 3);
  EXPECT_EQ(below->Node().FindFile("f")->localVersion, 3);
  EXPECT_FALSE(tvn::SetProjectWorkingFolder(nullptr, "/x"));
}

TEST(IsProjectWithin, SameProjectOrBelowAtASlash) {
  const struct {
    const char *reply, *request;
    bool within;
  } cases[] = {
      {"$/a", "$/a", true},
      {"$/A/b", "$/a", true},
      {"$/ab", "$/a", false},  // a sibling that only starts with the name
      {"$/", "$/a", false},
      {"$/x", "$/", true},
      {"$/b", "$/a", false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(tvn::IsProjectWithin(c.reply, c.request), c.within) << c.reply << " in " << c.request;
  EXPECT_EQ(tvn::NormalizeProjectPath("$//a/b"), "$/a/b");
  EXPECT_EQ(tvn::NormalizeProjectPath("$/a"), "$/a");
}

}  // namespace
