#include "state_file_format.h"

#include <ctime>

#include "body_line_reader.h"
#include "decimal_text.h"
#include "local_time.h"
#include "server_name.h"

namespace tvn {

namespace {

// Dollar signs before a name: none, "$$" (cloaked), "$$$" (deployed) or both, five in all.
// The root's own name "$/" adds one more. Counting them, rather than stripping "$$$" and then
// "$$", keeps a cloaked root ("$$$/") from reading back as a deployed one.
bool DecodeNameLine(std::string_view line, bool isRoot, StateProject& project) {
  size_t dollars = line.find_first_not_of('$');
  if (dollars == std::string_view::npos) return false;
  std::string_view name = line.substr(dollars);
  if (isRoot) {
    if (name != "/" || dollars == 0) return false;
    --dollars;
    project.name = "$/";
  } else {
    if (!IsValidServerName(name)) return false;
    project.name = std::string(name);
  }
  switch (dollars) {
    case 0: break;
    case 2: project.cloaked = true; break;
    case 3: project.deploy = true; break;
    case 5: project.cloaked = project.deploy = true; break;
    default: return false;
  }
  return true;
}

int64_t FromOldFormatTime(int64_t stored) {
  std::time_t t = static_cast<std::time_t>(stored);
  std::tm fields{};
  if (!gmtime_r(&t, &fields)) return stored;
  fields.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&fields));
}

class StateFileParser {
 public:
  StateFileParser(std::string_view bytes, bool oldFormat) : lines_(bytes), oldFormat_(oldFormat) {}

  std::optional<std::string_view> Line() { return lines_.ReadCrLfLine(); }

  // The rest of a project record after its name line.
  bool ReadRecordBody(StateProject& project, int depth) {
    if (depth > kMaxStateDepth) return false;
    auto folder = Line();
    if (!folder) return false;
    project.workingFolder = std::string(*folder);
    for (;;) {
      auto name = Line();
      if (!name) return false;
      if (name->empty()) break;
      StateProject child;
      if (!DecodeNameLine(*name, false, child) || !ReadRecordBody(child, depth + 1)) return false;
      project.children.push_back(std::move(child));
    }
    for (;;) {
      auto name = Line();
      if (!name) return false;
      if (name->empty()) return true;
      StateFileRecord file;
      if (!IsValidServerName(*name)) return false;
      file.name = std::string(*name);
      auto version = Line();
      auto time = Line();
      auto constant = Line();
      if (!version || !time || !constant) return false;
      if (!version->empty() && !ParseDecimal(*version, file.localVersion)) return false;
      if (!time->empty()) {
        int64_t stored = 0;
        if (!ParseDecimal(*time, stored)) return false;
        // Only 32 bits are kept; the reader sign-extends them.
        int64_t value = StoredTimeBits(stored);
        file.localTime = oldFormat_ ? FromOldFormatTime(value) : value;
      }
      project.files.push_back(std::move(file));
    }
  }

 private:
  BodyLineReader lines_;
  bool oldFormat_;
};

ProjectTreeItem* InsertItem(ProjectTreeItem& parent, const StateProject& project) {
  ProjectTreeItem* item = parent.AddChild(project.name);
  item->SetImage(project_image::For(project.cloaked, project.deploy));
  return item;
}

void ApplyRecord(ProjectTreeItem& item, const StateProject& project, bool createAll) {
  ProjectNode& node = item.Node();
  if (project.cloaked) node.cloaked = true;
  if (project.deploy) node.deploy = true;
  node.workingFolder = project.workingFolder;
  for (const auto& child : project.children) {
    ProjectTreeItem* childItem = createAll ? nullptr : FindChildItem(&item, child.name);
    if (!childItem) childItem = InsertItem(item, child);
    ApplyRecord(*childItem, child, createAll);
  }
  for (const auto& record : project.files) {
    FileEntry* entry = node.FindOrAddFile(record.name);
    entry->localVersion = record.localVersion;
    entry->localTime = record.localTime;
    entry->seen = true;
  }
  node.PruneUnmarkedFiles();
  item.SortChildren();
}

void AppendLine(std::string& out, std::string_view line) {
  out += line;
  out += "\r\n";
}

void WriteStateNode(std::string& out, const ProjectTreeItem& item) {
  const ProjectNode& node = item.Node();
  std::string nameLine = std::string(node.cloaked ? "$$" : "") + (node.deploy ? "$$$" : "") + item.Text();
  AppendLine(out, nameLine);
  AppendLine(out, node.workingFolder);
  // A name the reader would refuse (one that got into the tree some other way than through a
  // checked reply) is left out with everything below it: written, it would make the whole file
  // unreadable on the next start.
  for (const auto& child : item.Children())
    if (IsValidServerName(child->Text())) WriteStateNode(out, *child);
  AppendLine(out, "");
  for (const auto& entry : node.files) {
    if (!IsValidServerName(entry->name)) continue;
    AppendLine(out, entry->name);
    bool known = entry->localVersion >= 0;
    AppendLine(out, known ? std::to_string(entry->localVersion) : "");
    AppendLine(out, known && entry->localTime ? std::to_string(StoredTimeBits(*entry->localTime)) : "");
    AppendLine(out, "0");
  }
  AppendLine(out, "");
}

}  // namespace

std::optional<StateFileContents> ParseStateFile(std::string_view bytes) {
  StateFileContents contents;
  BodyLineReader probe(bytes);
  auto first = probe.ReadCrLfLine();
  if (!first) return std::nullopt;
  contents.oldFormat = *first != kStateVersionLine;
  StateFileParser parser(bytes, contents.oldFormat);
  if (!contents.oldFormat) parser.Line();
  auto root = parser.Line();
  auto rootName = parser.Line();
  if (!root || !rootName || !DecodeNameLine(*rootName, true, contents.root) ||
      !parser.ReadRecordBody(contents.root, 1))
    return std::nullopt;
  contents.rootLine = std::string(*root);
  return contents;
}

void ApplyStateFile(ProjectTree& tree, const StateFileContents& contents, bool createAll) {
  ProjectTreeItem* root = tree.Root();
  if (!root) {
    root = tree.SetRoot("$/");
    root->SetImage(project_image::For(contents.root.cloaked, contents.root.deploy));
  }
  ApplyRecord(*root, contents.root, createAll);
}

std::string FormatStateFile(const ProjectTree& tree, std::string_view rootLine) {
  if (!tree.Root()) return {};
  std::string out;
  AppendLine(out, kStateVersionLine);
  AppendLine(out, rootLine.empty() ? std::string_view("$/") : rootLine);
  WriteStateNode(out, *tree.Root());
  return out;
}

}  // namespace tvn
