#include "project_tree.h"

#include <gtest/gtest.h>

#include "model_test_support.h"
#include "tree_paths.h"

namespace {

TEST(ProjectTree, ACopyIsDeepAndKeepsImagesAndNodes) {
  tvn::ProjectTree source;
  auto* root = source.SetRoot("$/");
  auto* a = root->AddChild("a");
  a->SetImage(tvn::project_image::kCloaked);
  a->Node().cloaked = true;
  a->Node().workingFolder = "/w/a";
  AddFile(a->AddChild("b"), "f.txt", 4, 3, 1700000000);

  tvn::ProjectTree copy;
  copy.SetRoot("$/")->AddChild("stale");
  tvn::CopyProjectTree(source, copy);
  auto* copiedA = tvn::FindTreeItemByPath(copy, "$/a");
  ASSERT_NE(copiedA, nullptr);
  EXPECT_EQ(tvn::FindTreeItemByPath(copy, "$/stale"), nullptr);
  EXPECT_EQ(copiedA->image, tvn::project_image::kCloaked);
  EXPECT_EQ(copiedA->selectedImage, tvn::project_image::kCloaked + 1);
  EXPECT_TRUE(copiedA->Node().cloaked);
  EXPECT_EQ(copiedA->Node().workingFolder, "/w/a");
  auto* copiedFile = tvn::FindProjectNode(copy, "$/a/b")->FindFile("F.TXT");
  auto* sourceFile = tvn::FindProjectNode(source, "$/a/b")->FindFile("f.txt");
  ASSERT_NE(copiedFile, nullptr);
  EXPECT_NE(copiedFile, sourceFile);
  copiedFile->localTime = 5;
  EXPECT_EQ(sourceFile->localTime, 1700000000);  // the time values are copies too
  EXPECT_EQ(tvn::GetTreeItemPath(copiedA->Children()[0].get()), "$/a/b");
}

TEST(ProjectTree, NodeAndTreeWalks) {
  tvn::ProjectTree tree;
  auto* root = tree.SetRoot("$/");
  auto* a = root->AddChild("a");
  auto* b = a->AddChild("b");
  for (auto* item : {root, a, b}) item->Node().listingLoaded = true;
  tvn::ClearListingFlags(root);
  for (auto* item : {root, a, b}) EXPECT_FALSE(item->Node().listingLoaded);

  auto* kept = AddFile(a, "kept.txt", 4, 3, 1700000000);
  auto* removed = AddFile(a, "removed.txt", 4, 3, 1700000000);
  kept->checkedOutBy = "me";
  kept->checkedOutProject = "$/a";
  EXPECT_EQ(tvn::GetFileCheckoutState(&a->Node(), "KEPT.txt", "Me", "$/A"), 2);
  EXPECT_EQ(tvn::GetFileCheckoutState(&a->Node(), "none", "me", "$/a"), 0);
  EXPECT_EQ(tvn::GetFileCheckoutState(nullptr, "kept.txt", "me", "$/a"), 0);
  a->Node().RemoveFile(removed);
  ASSERT_EQ(a->Node().files.size(), 1u);
  a->Node().ForgetLocalVersions();
  EXPECT_EQ(kept->localVersion, -1);
  EXPECT_FALSE(kept->localTime.has_value());
  EXPECT_EQ(kept->serverVersion, 4);

  b->Node().seen = true;
  a->Node().seen = true;
  root->AddChild("unseen");
  tvn::PruneUnmarkedTreeItems(root);
  ASSERT_EQ(root->Children().size(), 1u);
  EXPECT_EQ(root->Children()[0].get(), a);
  EXPECT_EQ(a->Children()[0].get(), b);
  EXPECT_FALSE(a->Node().seen || b->Node().seen);  // the marks are cleared for the next pass
}

}  // namespace
