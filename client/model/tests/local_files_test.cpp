#include "local_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "local_time.h"
#include "model_test_support.h"

namespace {

TEST(LocalFiles, ACopyKeepsBytesTimesAndAttributes) {
  ScratchFolder folder("copy");
  std::string bytes(5000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  std::string source = folder.Write("source.bin", bytes, 1600000000);
  platform::SetReadOnly(source, true);
  ASSERT_TRUE(tvn::CopyFileWithStatus(source, folder / "target.bin"));
  EXPECT_EQ(FileBytes(folder / "target.bin"), bytes);
  EXPECT_EQ(platform::GetLastWriteTime(folder / "target.bin"), 1600000000);
  EXPECT_TRUE(platform::IsReadOnly(folder / "target.bin"));
  // The read-only target cannot be opened for writing, so a second copy fails.
  EXPECT_FALSE(tvn::CopyFileWithStatus(source, folder / "target.bin"));
  EXPECT_FALSE(tvn::CopyFileWithStatus(folder / "none", folder / "x"));
  EXPECT_FALSE(tvn::CopyFileWithStatus(source, folder / "no/such/folder/x"));
  ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
  alarm(30);  // opening the pipe for reading would wait for a writer for ever
  EXPECT_FALSE(tvn::CopyFileWithStatus(folder / "pipe", folder / "x"));
  alarm(0);
}

TEST(LocalFiles, FoldersAreCreatedAndCopied) {
  ScratchFolder folder("folders");
  EXPECT_FALSE(tvn::CreateFolderPath(""));
  EXPECT_TRUE(tvn::CreateFolderPath("/"));
  EXPECT_TRUE(tvn::CreateFolderPath(folder / "a/b/c"));
  EXPECT_TRUE(platform::IsFolder(folder / "a/b/c"));
  folder.Write("blocker", "x");
  EXPECT_FALSE(tvn::CreateFolderPath(folder / "blocker/sub"));
  folder.Write("a/one.txt", "1", 1500000000);
  folder.Write("a/b/two.txt", "2");
  ASSERT_TRUE(tvn::CopyFolderTree(folder / "a", folder / "copy"));
  EXPECT_EQ(FileBytes(folder / "copy/one.txt"), "1");
  EXPECT_EQ(platform::GetLastWriteTime(folder / "copy/one.txt"), 1500000000);
  EXPECT_EQ(FileBytes(folder / "copy/b/two.txt"), "2");
  EXPECT_TRUE(platform::IsFolder(folder / "copy/b/c"));
}

TEST(LocalFiles, ReadOnlySwitchingAndItsMessages) {
  ScratchFolder folder("readonly");
  std::string file = folder.Write("f", "x");
  ASSERT_TRUE(tvn::MakeFileReadOnly(file));
  EXPECT_TRUE(platform::IsReadOnly(file));
  ASSERT_TRUE(tvn::MakeFileWritable(file));
  EXPECT_FALSE(platform::IsReadOnly(file));
  EXPECT_TRUE(tvn::MakeFileReadOnly(folder / "absent"));  // nothing to do
  if (geteuid() != 0 && platform::IsReadOnly("/proc/version")) {
    // Not the user's file: its mode cannot be changed.
    std::string message;
    EXPECT_FALSE(tvn::MakeFileWritable("/proc/version", &message));
    EXPECT_EQ(message, "/proc/version - unable to make writeable");
  }
}

TEST(LocalFiles, PathAndTextHelpers) {
  EXPECT_EQ(tvn::SplitPath("/w/a/f.txt", '/'), std::make_pair(std::string("/w/a"), std::string("f.txt")));
  EXPECT_EQ(tvn::SplitPath("f.txt", '/'), std::make_pair(std::string(), std::string("f.txt")));
  EXPECT_EQ(tvn::SplitPath("$/a/b", '/').first, "$/a");
  EXPECT_EQ(tvn::RemoveLineFeeds("one\r\ntwo\n"), "one\rtwo");
}

TEST(LocalTime, DateTextsAndTheLocalConvention) {
  auto parsed = tvn::ParseDateText("03/04/2021 05:06");
  ASSERT_TRUE(parsed.has_value());
  std::time_t t = static_cast<std::time_t>(*parsed);
  std::tm fields{};
  localtime_r(&t, &fields);
  EXPECT_EQ(fields.tm_mon, 2);
  EXPECT_EQ(fields.tm_mday, 4);
  EXPECT_EQ(fields.tm_year, 121);
  EXPECT_EQ(fields.tm_hour, 5);
  EXPECT_EQ(fields.tm_min, 6);
  EXPECT_EQ(fields.tm_sec, 0);
  for (const char* bad : {"", "3/4/2021 5:06", "03/04/2021", "ab/cd/efgh ij:kl"})
    EXPECT_FALSE(tvn::ParseDateText(bad).has_value()) << bad;

  ScratchFolder folder("convention");
  // The UTC fields of the last-write time, read back as local fields, give the same numbers.
  folder.Write("f", "x", 1700000000);
  auto converted = tvn::GetFileModTime(folder / "f");
  ASSERT_TRUE(converted.has_value());
  std::time_t back = static_cast<std::time_t>(*converted);
  std::tm local{};
  localtime_r(&back, &local);
  std::time_t original = 1700000000;
  std::tm utc{};
  gmtime_r(&original, &utc);
  EXPECT_EQ(local.tm_hour, utc.tm_hour);
  EXPECT_EQ(local.tm_mday, utc.tm_mday);
  EXPECT_FALSE(tvn::GetFileModTime(folder / "none").has_value());
  EXPECT_FALSE(tvn::FormatLocalDateTime(*converted).empty());
}

}  // namespace
