#include "binding_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "scc_test_support.h"

namespace {

namespace fs = std::filesystem;

class BindingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / "binding";
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  std::string Binding() const { return scctest::ReadFile((folder_ / scc::kBindingFileName).string()); }

  fs::path folder_;
};

const char kFirstSection[] =
    "SCC = 这是源代码控制文件\r\n"
    "\r\n"
    "[App.sln]\r\n"
    "SCC_Aux_Path = host:3124:Main\r\n"
    "SCC_Project_Name = $/App\r\n";

TEST_F(BindingFileTest, FirstFileWritesTheHeaderAndItsSectionByteForByte) {
  ASSERT_TRUE(scc::WriteSccBindingFile(Path("App.sln"), "host:3124:Main", "$/App"));
  EXPECT_EQ(Binding(), kFirstSection);
  // Again, and in other letter case: the section is there already and nothing changes.
  ASSERT_TRUE(scc::WriteSccBindingFile(Path("App.sln"), "other:1:X", "$/Other"));
  ASSERT_TRUE(scc::WriteSccBindingFile(Path("APP.SLN"), "other:1:X", "$/Other"));
  EXPECT_EQ(Binding(), kFirstSection);
}

TEST_F(BindingFileTest, ASecondProjectFileGetsItsOwnSection) {
  ASSERT_TRUE(scc::WriteSccBindingFile(Path("App.sln"), "host:3124:Main", "$/App"));
  ASSERT_TRUE(scc::WriteSccBindingFile(Path("Lib.vcproj"), "host:3124:Main", "$/App/Lib"));
  EXPECT_EQ(Binding(), std::string(kFirstSection) +
                           "\r\n"
                           "[Lib.vcproj]\r\n"
                           "SCC_Aux_Path = host:3124:Main\r\n"
                           "SCC_Project_Name = $/App/Lib\r\n");
}

TEST_F(BindingFileTest, PathsThatNameNoFileInAFolderWriteNothing) {
  for (const std::string& path : {std::string("App.sln"), Path("") /* ends in a separator */,
                                  Path("two\nlines.sln"), std::string("/no/such/folder/App.sln")})
    EXPECT_FALSE(scc::WriteSccBindingFile(path, "host:1:Main", "$/App")) << path;
  EXPECT_FALSE(fs::exists(folder_ / scc::kBindingFileName));
}

TEST_F(BindingFileTest, AnUnwritableFolderFailsAndLeavesTheFileAsItWas) {
  ASSERT_TRUE(scc::WriteSccBindingFile(Path("App.sln"), "host:3124:Main", "$/App"));
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  if (fs::is_directory(folder_ / "probe") || fs::create_directory(folder_ / "probe")) {
    fs::permissions(folder_, fs::perms::owner_all);
    GTEST_SKIP() << "running with rights that ignore folder permissions";
  }
  EXPECT_FALSE(scc::WriteSccBindingFile(Path("Lib.vcproj"), "host:3124:Main", "$/App/Lib"));
  fs::permissions(folder_, fs::perms::owner_all);
  EXPECT_EQ(Binding(), kFirstSection);
}

}  // namespace
