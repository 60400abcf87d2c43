#include "local_path_map.h"

#include <gtest/gtest.h>

#include "aux_path.h"

namespace {

TEST(LocalPathMapTest, FoldersMapToProjectsBelowAndBesideTheRoot) {
  struct Case {
    const char* folder;
    const char* project;  // "" when there is no mapping
    bool belowRoot;
  } cases[] = {
      {"/w/App", "$/App", true},
      {"/w/App/src/ui", "$/App/src/ui", true},
      {"/w/Lib", "$/Lib", false},            // beside the root: both go up one level
      {"/w/app", "$/app", false},            // another folder: local paths compare exactly
      {"/w/AppX", "$/AppX", false},          // a prefix of a name is not the folder
      {"/other/x", "", false},               // nothing in common within the project's depth
  };
  for (const Case& c : cases) {
    const auto mapped = scc::MapLocalPath("/w/App", "$/App", c.folder);
    if (!*c.project) {
      EXPECT_FALSE(mapped) << c.folder;
      continue;
    }
    ASSERT_TRUE(mapped) << c.folder;
    EXPECT_EQ(mapped->project, c.project) << c.folder;
    EXPECT_EQ(mapped->belowRoot, c.belowRoot) << c.folder;
  }
}

TEST(LocalPathMapTest, ProjectsMapBackToFoldersAndServerNamesStayInside) {
  EXPECT_EQ(scc::MapProjectToLocalFolder("$/App", "/w/App", "$/app/src"), "/w/App/src");
  EXPECT_EQ(scc::MapProjectToLocalFolder("$/App", "/w/App", "$/App"), "/w/App");
  EXPECT_EQ(scc::MapProjectToLocalFolder("$/App", "/w/App", "$/Lib"), "/w/Lib");
  // A name the server sends is one component: ".." would leave the working folder.
  EXPECT_FALSE(scc::MapProjectToLocalFolder("$/App", "/w/App", "$/App/../../etc"));
}

TEST(AuxPathTest, PartsQuotesAndTheRootDoubleSlash) {
  const auto full = scc::ParseAuxPath("host:3124:Main:x");
  EXPECT_EQ(full.server, "host");
  EXPECT_EQ(full.portText, "3124");
  EXPECT_EQ(full.database, "Main:x");
  EXPECT_EQ(full.auxPath, "host:3124:Main:x");
  const auto serverOnly = scc::ParseAuxPath("host:3124");
  EXPECT_EQ(serverOnly.server, "host");
  EXPECT_EQ(serverOnly.portText, "");
  EXPECT_EQ(scc::ParseAuxPath("host").auxPath, "");
  EXPECT_EQ(scc::FormatAuxPath("host", 3124, "Main"), "host:3124:Main");

  EXPECT_EQ(scc::ExtractQuotedText("\"$/Docs\", other"), "$/Docs");
  EXPECT_EQ(scc::ExtractQuotedText("$/Docs"), "$/Docs");
  EXPECT_EQ(scc::WithoutRootDoubleSlash("$//Docs"), "$/Docs");
  EXPECT_EQ(scc::WithoutRootDoubleSlash("$/Docs"), "$/Docs");
}

}  // namespace
