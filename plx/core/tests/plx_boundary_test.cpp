// The engine's boundary: callers outside plx/core reach it through plxcore.h alone, and the
// working-file merge through its one declared interface besides. A caller that included a
// private header would tie itself to the engine's inner layout, which this catches before the
// build's include paths (which a caller could widen) would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool IsSource(const fs::path &p) {
  static const std::set<std::string> kinds = {".c", ".cc", ".cpp", ".h", ".hpp"};
  return kinds.count(p.extension().string()) > 0;
}

// Headers whose names belong to the engine: everything in plx/core and its include folder.
std::set<std::string> EngineHeaders(const fs::path &core) {
  std::set<std::string> names;
  for (const fs::path &dir : {core, core / "include"}) {
    for (const auto &e : fs::directory_iterator(dir)) {
      if (e.path().extension() == ".h") names.insert(e.path().filename().string());
    }
  }
  return names;
}

// The header an include line names, or "" when the line is no include.
std::string IncludedHeader(const std::string &line) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return "";
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
  i = line.find_first_of("<\"", i + 7);
  if (i == std::string::npos) return "";
  const size_t end = line.find_first_of(">\"", i + 1);
  if (end == std::string::npos) return "";
  return fs::path(line.substr(i + 1, end - i - 1)).filename().string();
}

// "path: header" for every include of an engine header outside plx/core that is not allowed.
std::vector<std::string> Violations(const fs::path &root) {
  const fs::path core = root / "plx" / "core";
  const std::set<std::string> engine = EngineHeaders(core);
  std::vector<std::string> found;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path &p = it->path();
    const std::string name = p.filename().string();
    if (it->is_directory()) {
      // Build trees hold generated copies; the engine's own folder may include anything.
      if (name.rfind("build", 0) == 0 || name == "bench-inputs" || name[0] == '.' || p == core) {
        it.disable_recursion_pending();
      }
      continue;
    }
    if (!IsSource(p)) continue;
    std::ifstream in(p);
    std::string line;
    while (std::getline(in, line)) {
      const std::string header = IncludedHeader(line);
      if (!engine.count(header) || header == "plxcore.h") continue;
      if (header == "plx_working_file_merge.h" && name == "auto_merge_files.cpp") continue;
      found.push_back(fs::relative(p, root).string() + ": " + header);
    }
  }
  return found;
}

TEST(EngineBoundary, OnlyThePublicHeaderIsIncludedOutsideTheEngine) {
  const char *source = std::getenv("TVN_SOURCE_DIR");
  if (!source || !*source) GTEST_SKIP() << "TVN_SOURCE_DIR is not set (run through ctest)";
  const fs::path root(source);
  ASSERT_TRUE(fs::exists(root / "plx" / "core" / "include" / "plxcore.h"));
  // The check must see the merge's include of its interface, or it proves nothing.
  bool merge_seen = false;
  for (const auto &e : fs::recursive_directory_iterator(root / "client")) {
    merge_seen |= e.path().filename() == "auto_merge_files.cpp";
  }
  ASSERT_TRUE(merge_seen);
  const std::vector<std::string> found = Violations(root);
  std::string list;
  for (const std::string &v : found) list += v + "\n";
  EXPECT_TRUE(found.empty()) << list;
}

}  // namespace
