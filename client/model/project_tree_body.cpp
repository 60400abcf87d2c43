#include "project_tree_body.h"

#include <optional>
#include <vector>

#include "body_line_reader.h"
#include "server_name.h"

namespace tvn {

namespace {

// The body is read into this first, so that a damaged body is known as such before the tree
// is touched.
struct ParsedProject {
  std::string name;
  bool refused = false;
  std::vector<ParsedProject> children;
};

class ProjectListParser {
 public:
  explicit ProjectListParser(std::string_view body) : lines_(body) {}

  // Reads names up to the empty line that closes this level, each with its own level.
  bool ReadLevel(std::vector<ParsedProject>& level, int depth, BodyParseResult& result) {
    if (depth > kMaxProjectDepth) {
      result.log.push_back("Project tree nested too deeply; the reply was ignored");
      return false;
    }
    for (;;) {
      auto line = lines_.ReadCrLfLine();
      if (!line) return false;
      if (line->empty()) return true;
      ParsedProject project;
      project.name = std::string(*line);
      if (!IsValidServerName(project.name)) {
        project.refused = true;
        result.log.push_back(RefusedNameMessage(project.name));
      }
      if (!ReadLevel(project.children, depth + 1, result)) return false;
      level.push_back(std::move(project));
    }
  }

  std::optional<std::string_view> ReadLine() { return lines_.ReadCrLfLine(); }

 private:
  BodyLineReader lines_;
};

void NoteIncomplete(BodyParseResult& result) {
  result.complete = false;
  result.log.push_back("Project tree reply ended early; the tree was left as it was");
}

void Insert(ProjectTreeItem& parent, const std::vector<ParsedProject>& level) {
  for (const auto& project : level) {
    if (project.refused) continue;  // and so is everything below it: it has no local place
    Insert(*parent.AddChild(project.name), project.children);
  }
}

void Merge(ProjectTreeItem& item, const std::vector<ParsedProject>& level, bool& changed) {
  item.Node().seen = true;
  for (const auto& project : level) {
    if (project.refused) continue;
    ProjectTreeItem* child = FindChildItem(&item, project.name);
    if (!child) {
      child = item.AddChild(project.name);
      changed = true;
    }
    Merge(*child, project.children, changed);
  }
  item.SortChildren();
}

// The level of `item` below the root (the root is 0), so that a refresh deep in the tree is held
// to the same bound as a whole tree: the state file refuses anything deeper.
int LevelOf(const ProjectTreeItem& item) {
  int level = 0;
  for (const ProjectTreeItem* above = item.Parent(); above; above = above->Parent()) ++level;
  return level;
}

bool HasUnmarked(const ProjectTreeItem& item) {
  for (const auto& child : item.Children())
    if (!child->Node().seen || HasUnmarked(*child)) return true;
  return false;
}

}  // namespace

BodyParseResult BuildProjectTree(ProjectTree& tree, std::string_view body) {
  BodyParseResult result;
  ProjectListParser parser(body);
  auto root = parser.ReadLine();
  std::vector<ParsedProject> children;
  if (!root || !parser.ReadLevel(children, 1, result)) {
    NoteIncomplete(result);
    return result;
  }
  if (*root != "$/") {
    result.log.push_back("Project tree reply does not start at \"$/\"; it was ignored");
    return result;
  }
  Insert(*tree.SetRoot("$/"), children);
  result.complete = true;
  result.changed = true;
  return result;
}

BodyParseResult MergeProjectTree(ProjectTreeItem& item, std::string_view body) {
  BodyParseResult result;
  ProjectListParser parser(body);
  std::vector<ParsedProject> children;
  if (!parser.ReadLine() || !parser.ReadLevel(children, LevelOf(item) + 1, result)) {
    NoteIncomplete(result);
    return result;
  }
  Merge(item, children, result.changed);
  if (HasUnmarked(item)) result.changed = true;
  PruneUnmarkedTreeItems(&item);
  result.complete = true;
  return result;
}

}  // namespace tvn
