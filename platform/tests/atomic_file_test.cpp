#include "platform/atomic_file.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(std::getenv("TMPDIR")) / "atomic";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  std::string Path(const char* name) const { return (folder_ / name).string(); }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  size_t Entries() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), {}));
  }
  fs::path folder_;
};

TEST_F(AtomicFile, ReplacesContentAndKeepsTheMode) {
  std::string path = Path("state.tvn");
  ASSERT_TRUE(platform::ReplaceFileAtomically(path, std::string("one\r\n\0two", 10)));
  EXPECT_EQ(Read(path), std::string("one\r\n\0two", 10));
  chmod(path.c_str(), 0640);
  ASSERT_TRUE(platform::ReplaceFileAtomically(path, "new"));
  EXPECT_EQ(Read(path), "new");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Entries(), 1u);  // no temporary file left behind
}

TEST_F(AtomicFile, AnUncommittedWriterLeavesTheOldFile) {
  std::string path = Path("keep.txt");
  ASSERT_TRUE(platform::ReplaceFileAtomically(path, "old"));
  {
    platform::AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(path));
    ASSERT_TRUE(writer.Write("half of the new"));
  }
  EXPECT_EQ(Read(path), "old");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicFile, AFailedReplacementLeavesTheOldFileAndSaysWhy) {
  std::string path = Path("target");
  fs::create_directories(path + "/occupied");  // a non-empty folder cannot be renamed over
  std::string error;
  EXPECT_FALSE(platform::ReplaceFileAtomically(path, "x", &error));
  EXPECT_NE(error.find(path), std::string::npos);
  EXPECT_TRUE(fs::is_directory(path + "/occupied"));
  EXPECT_EQ(Entries(), 1u);
  EXPECT_FALSE(platform::ReplaceFileAtomically(Path("missing/file"), "x", &error));
  EXPECT_NE(error.find("missing/file"), std::string::npos);
}

}  // namespace
