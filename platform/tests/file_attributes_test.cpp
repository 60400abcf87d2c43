#include "platform/file_attributes.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string MakeFile(const char* name) {
  std::string path = std::string(std::getenv("TMPDIR")) + "/" + name;
  std::ofstream(path) << "content";
  return path;
}

mode_t Mode(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(FileAttributes, ReadOnlyMeansNoWriteBits) {
  std::string path = MakeFile("ro.txt");
  chmod(path.c_str(), 0664);
  EXPECT_FALSE(platform::IsReadOnly(path));
  ASSERT_TRUE(platform::SetReadOnly(path, true));
  EXPECT_EQ(Mode(path), 0444u);
  EXPECT_TRUE(platform::IsReadOnly(path));
  ASSERT_TRUE(platform::SetReadOnly(path, false));
  EXPECT_EQ(Mode(path), 0644u);
  std::string error;
  EXPECT_FALSE(platform::SetReadOnly(path + ".missing", true, &error));
  EXPECT_NE(error.find("ro.txt.missing"), std::string::npos);
  EXPECT_FALSE(platform::IsReadOnly(path + ".missing"));
}

TEST(FileAttributes, TimesAreSetReadAndCopied) {
  std::string source = MakeFile("source.txt");
  std::string target = MakeFile("target.txt");
  const int64_t after2038 = 4102444800;  // 2100-01-01: needs more than 32 bits
  ASSERT_TRUE(platform::SetLastWriteTime(source, after2038));
  EXPECT_EQ(platform::GetLastWriteTime(source), after2038);
  chmod(source.c_str(), 0400);
  ASSERT_TRUE(platform::CopyTimesAndAttributes(source, target));
  EXPECT_EQ(platform::GetLastWriteTime(target), after2038);
  EXPECT_EQ(Mode(target), 0400u);
  EXPECT_FALSE(platform::GetLastWriteTime(source + ".missing").has_value());
  EXPECT_FALSE(platform::CopyTimesAndAttributes(source + ".missing", target));
}

TEST(FileAttributes, KindsOfEntries) {
  std::string file = MakeFile("kind.txt");
  std::string folder = std::getenv("TMPDIR");
  EXPECT_TRUE(platform::FileExists(file) && platform::IsRegularFile(file));
  EXPECT_FALSE(platform::IsFolder(file));
  EXPECT_TRUE(platform::IsFolder(folder) && !platform::IsRegularFile(folder));
  EXPECT_FALSE(platform::FileExists(file + ".missing"));
}

}  // namespace
