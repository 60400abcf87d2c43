#include "project_tree.h"

#include <algorithm>

#include "no_case.h"

namespace tvn {

int project_image::For(bool cloaked, bool deploy) {
  if (cloaked) return deploy ? kCloakedDeploy : kCloaked;
  return deploy ? kDeploy : kPlain;
}

ProjectTreeItem::ProjectTreeItem(std::string text, ProjectTreeItem* parent)
    : text_(std::move(text)), parent_(parent) {}

ProjectTreeItem* ProjectTreeItem::AddChild(std::string text) {
  children_.push_back(std::make_unique<ProjectTreeItem>(std::move(text), this));
  return children_.back().get();
}

void ProjectTreeItem::RemoveChild(const ProjectTreeItem* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const auto& owned) { return owned.get() == child; });
  if (it != children_.end()) children_.erase(it);
}

void ProjectTreeItem::SortChildren() {
  std::stable_sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
    return CompareNoCase(a->Text(), b->Text()) < 0;
  });
}

ProjectTreeItem* ProjectTree::SetRoot(std::string text) {
  root_ = std::make_unique<ProjectTreeItem>(std::move(text));
  return root_.get();
}

void PruneUnmarkedTreeItems(ProjectTreeItem* item) {
  if (!item) return;
  item->Node().seen = false;
  std::vector<const ProjectTreeItem*> unmarked;
  for (const auto& child : item->Children())
    if (!child->Node().seen) unmarked.push_back(child.get());
  for (const auto* child : unmarked) item->RemoveChild(child);
  for (const auto& child : item->Children()) PruneUnmarkedTreeItems(child.get());
}

void ClearListingFlags(ProjectTreeItem* item) {
  if (!item) return;
  item->Node().listingLoaded = false;
  for (const auto& child : item->Children()) ClearListingFlags(child.get());
}

ProjectTreeItem* FindChildItem(const ProjectTreeItem* item, std::string_view text) {
  if (!item) return nullptr;
  for (const auto& child : item->Children())
    if (EqualsNoCase(child->Text(), text)) return child.get();
  return nullptr;
}

namespace {

void CopyItemState(const ProjectTreeItem& source, ProjectTreeItem& target) {
  target.Node() = source.Node();
  target.image = source.image;
  target.selectedImage = source.selectedImage;
}

}  // namespace

void CopyProjectTreeItems(const ProjectTreeItem& source, ProjectTreeItem& target) {
  for (const auto& child : source.Children()) {
    ProjectTreeItem* copy = target.AddChild(child->Text());
    CopyItemState(*child, *copy);
    CopyProjectTreeItems(*child, *copy);
  }
}

void CopyProjectTree(const ProjectTree& source, ProjectTree& target) {
  target.Clear();
  if (!source.Root()) return;
  ProjectTreeItem* root = target.SetRoot(source.Root()->Text());
  CopyItemState(*source.Root(), *root);
  CopyProjectTreeItems(*source.Root(), *root);
}

}  // namespace tvn
