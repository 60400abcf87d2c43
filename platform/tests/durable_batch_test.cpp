#include "platform/durable_batch.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class DurableBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top_ = fs::path(std::getenv("TMPDIR")) / "batch";
    fs::remove_all(top_);
    fs::create_directories(top_ / "a");
    fs::create_directories(top_ / "b");
  }
  fs::path top_;
  platform::DurableBatch batch_;
};

TEST_F(DurableBatchTest, PlacedFilesAreReadableAtOnceAndLeaveNoTemporaryBehind) {
  ASSERT_TRUE(batch_.PlaceFile((top_ / "a" / "one.txt").string(), std::string("one\0!", 5)));
  ASSERT_TRUE(batch_.PlaceFile((top_ / "b" / "two.txt").string(), "two"));
  EXPECT_EQ(Read(top_ / "a" / "one.txt"), std::string("one\0!", 5));
  EXPECT_EQ(Read(top_ / "b" / "two.txt"), "two");
  EXPECT_FALSE(batch_.Empty());
  EXPECT_TRUE(batch_.MakeDurable());
  EXPECT_TRUE(batch_.Empty());
  for (const char* folder : {"a", "b"})
    EXPECT_EQ(std::distance(fs::directory_iterator(top_ / folder), {}), 1) << folder;
}

TEST_F(DurableBatchTest, AFileThatCannotBeWrittenLeavesNothingToFlush) {
  std::string error;
  EXPECT_FALSE(batch_.PlaceFile((top_ / "missing" / "x.txt").string(), "x", &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  EXPECT_TRUE(batch_.Empty());
}

// A folder that went away before the flush cannot have its files on disk: the failure names
// it, is reported once, and the next batch starts clean.
TEST_F(DurableBatchTest, AFolderGoneBeforeTheFlushFailsItOnce) {
  ASSERT_TRUE(batch_.PlaceFile((top_ / "a" / "one.txt").string(), "one"));
  ASSERT_TRUE(batch_.PlaceFile((top_ / "b" / "two.txt").string(), "two"));
  fs::remove_all(top_ / "b");
  std::string error;
  EXPECT_FALSE(batch_.MakeDurable(&error));
  EXPECT_NE(error.find((top_ / "b").string()), std::string::npos) << error;
  EXPECT_TRUE(batch_.Empty());
  EXPECT_TRUE(batch_.MakeDurable());
}

}  // namespace
