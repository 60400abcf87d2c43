// The project tree view between a change of the model and its next reload.
#include <gtest/gtest.h>

#include "project_tree.h"
#include "project_view.h"

namespace {

// A refresh that prunes the selected project frees its model item before the view reloads; the
// view must then neither touch the freed item (AddressSanitizer reports it) nor keep a selection.
TEST(ProjectView, PrunedSelectionIsDroppedWithoutTouchingTheFreedItem)
{
    tvn::ProjectTree tree;
    tvn::ProjectTreeItem *root = tree.SetRoot("$/");
    root->AddChild("Keep");
    root->AddChild("Gone")->AddChild("Deeper");
    CTarvProjectView view(tree);
    view.Reload();
    ASSERT_TRUE(view.SelectPath("$/Gone/Deeper"));

    root->RemoveChild(tvn::FindChildItem(root, "Gone"));
    EXPECT_EQ(view.SelectedPath(), "$/Gone/Deeper");  // what the rows showed, read safely
    view.Reload();
    EXPECT_EQ(view.SelectedPath(), "");
    EXPECT_FALSE(view.SelectPath("$/Gone"));
    EXPECT_TRUE(view.SelectPath("$/keep"));  // server paths ignore case
    EXPECT_EQ(view.SelectedPath(), "$/Keep");
}

}  // namespace
