#include "platform/default_program.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/private_temp_folder.h"
#include "platform/tests/fake_program.h"

namespace {

namespace fs = std::filesystem;

// Puts a fake xdg-open first in PATH; it records its process id and its arguments.
class DefaultProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = (fs::path(platform::TempRoot()) / "fake-bin").string();
    fs::create_directories(bin_);
    record_ = bin_ + "/record";
    WriteScript(bin_ + "/xdg-open",
                "printf '%s\\0' $$ \"$@\" > \"$0.part\" && mv \"$0.part\" \"" + record_ + "\"");
    savedPath_ = std::getenv("PATH");
    setenv("PATH", (bin_ + ":" + savedPath_).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }

  std::string bin_;
  std::string record_;
  std::string savedPath_;
};

TEST_F(DefaultProgram, HandsThePathOverAsOnePlainArgumentAndLeavesNoZombie) {
  const std::string trap = bin_ + "/pwned";
  struct Case {
    std::string path;
    std::string argument;
  } cases[] = {
      {"/tmp/with space/$(touch " + trap + ") 'q'.txt", "/tmp/with space/$(touch " + trap + ") 'q'.txt"},
      {"-rf", "./-rf"},                        // not an option
      {"https://example.org", "./https://example.org"},  // not an address
      {"relative name.txt", "./relative name.txt"},
  };
  for (const Case& c : cases) {
    fs::remove(record_);
    std::string error;
    ASSERT_TRUE(platform::OpenWithDefaultProgram(c.path, &error)) << error;
    ASSERT_TRUE(EventuallyHolds([&] { return fs::exists(record_); })) << c.path;
    std::vector<std::string> recorded = ReadNulSeparated(record_);
    ASSERT_EQ(recorded.size(), 2u) << c.path;
    EXPECT_EQ(recorded[1], c.argument);
    const std::string process = "/proc/" + recorded[0];
    EXPECT_TRUE(EventuallyHolds([&] { return !fs::exists(process); })) << "not collected: " << c.path;
  }
  EXPECT_FALSE(fs::exists(trap));
}

TEST_F(DefaultProgram, SaysSoWhenXdgOpenIsMissing) {
  const std::string empty = bin_ + "/empty";
  fs::create_directories(empty);
  setenv("PATH", empty.c_str(), 1);
  std::string error;
  EXPECT_FALSE(platform::OpenWithDefaultProgram("/tmp/file.txt", &error));
  EXPECT_NE(error.find("xdg-open"), std::string::npos) << error;
  EXPECT_NE(error.find("not found"), std::string::npos) << error;
  EXPECT_FALSE(platform::OpenWithDefaultProgram("", &error));
}

}  // namespace
