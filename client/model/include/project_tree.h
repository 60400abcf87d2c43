#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "project_node.h"

namespace tvn {

// Item images of the project tree; the selected image is always one higher.
namespace project_image {
inline constexpr int kPlain = 0;
inline constexpr int kDeploy = 4;
inline constexpr int kCloaked = 6;
inline constexpr int kCloakedDeploy = 9;
int For(bool cloaked, bool deploy);
}  // namespace project_image

// One project in the tree: its name (the last component of its server path), its place in
// the hierarchy and the node with its files. Views show this model; they do not own it.
class ProjectTreeItem {
 public:
  explicit ProjectTreeItem(std::string text, ProjectTreeItem* parent = nullptr);

  const std::string& Text() const { return text_; }
  // A rename on the server; the caller re-sorts the parent's children when it shows them.
  void SetText(std::string text) { text_ = std::move(text); }
  ProjectTreeItem* Parent() const { return parent_; }
  ProjectNode& Node() { return node_; }
  const ProjectNode& Node() const { return node_; }
  const std::vector<std::unique_ptr<ProjectTreeItem>>& Children() const { return children_; }

  int image = project_image::kPlain;
  int selectedImage = project_image::kPlain + 1;
  void SetImage(int newImage) {
    image = newImage;
    selectedImage = newImage + 1;
  }

  // Appends a child with a new node and the plain images.
  ProjectTreeItem* AddChild(std::string text);
  // Deletes a child, its node and everything below it.
  void RemoveChild(const ProjectTreeItem* child);
  // Orders the children by name without regard to case; equal names keep their order.
  void SortChildren();

 private:
  std::string text_;
  ProjectTreeItem* parent_;
  ProjectNode node_;
  std::vector<std::unique_ptr<ProjectTreeItem>> children_;
};

// The whole tree: empty, or one root item ("$/").
class ProjectTree {
 public:
  ProjectTreeItem* Root() const { return root_.get(); }
  ProjectTreeItem* SetRoot(std::string text);
  void Clear() { root_.reset(); }

 private:
  std::unique_ptr<ProjectTreeItem> root_;
};

// Deletes every item below `item` whose node is not marked seen and clears the marks of the
// others (the item's own mark included).
void PruneUnmarkedTreeItems(ProjectTreeItem* item);
// Clears listingLoaded in `item` and everything below it.
void ClearListingFlags(ProjectTreeItem* item);
// The child of `item` with this text, without regard to case; null when none.
ProjectTreeItem* FindChildItem(const ProjectTreeItem* item, std::string_view text);
// Replaces `target` with a copy of `source`: items, images and copied nodes.
void CopyProjectTree(const ProjectTree& source, ProjectTree& target);
// Appends copies of the children of `source` (recursively) below `target`.
void CopyProjectTreeItems(const ProjectTreeItem& source, ProjectTreeItem& target);

}  // namespace tvn
