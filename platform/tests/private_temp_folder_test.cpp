#include "platform/private_temp_folder.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using platform::CreatePrivateTempFolder;
using platform::RemovePrivateTempFolder;

std::string Root() { return fs::canonical(platform::TempRoot()).string(); }

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

size_t EntriesStartingWith(const std::string& prefix, const fs::path& folder = Root()) {
  size_t count = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    count += entry.path().filename().string().rfind(prefix, 0) == 0;
  return count;
}

TEST(PrivateTempFolder, IsPrivateAndGoesWithItsContentsButNotWhatLinksPointTo) {
  std::string folder;
  ASSERT_TRUE(CreatePrivateTempFolder("diff", &folder));
  EXPECT_EQ(fs::path(folder).parent_path().string(), Root());
  EXPECT_EQ(fs::path(folder).filename().string().rfind("diff", 0), 0u);
  EXPECT_EQ(ModeOf(folder), 0700u);

  const std::string outside = Root() + "/outside";
  fs::create_directories(outside);
  { std::ofstream(outside + "/keep") << "not ours"; }
  fs::create_directories(folder + "/sub");
  { std::ofstream(folder + "/sub/copy") << "server version"; }
  chmod((folder + "/sub/copy").c_str(), 0444);
  chmod((folder + "/sub").c_str(), 0500);  // a read-only folder must still be emptied
  fs::create_directory_symlink(outside, folder + "/folder-link");
  fs::create_symlink(outside + "/keep", folder + "/file-link");

  std::string error;
  ASSERT_TRUE(RemovePrivateTempFolder(folder + "/", &error)) << error;
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder)));
  EXPECT_TRUE(fs::exists(outside + "/keep"));
  EXPECT_FALSE(RemovePrivateTempFolder(folder, &error)) << "removed once, no longer recorded";

  std::string none;
  EXPECT_FALSE(CreatePrivateTempFolder("../climbed", &none, &error));
  EXPECT_EQ(EntriesStartingWith("climbed", fs::path(Root()).parent_path()), 0u);
}

TEST(PrivateTempFolder, RemovalRefusesWhatItDidNotCreate) {
  std::string ours;
  ASSERT_TRUE(CreatePrivateTempFolder("ours", &ours));
  const std::string root = Root();
  fs::create_directories(root + "/foreign/data");
  fs::create_directories(ours + "/inner");
  fs::create_directory_symlink(ours, root + "/link-to-ours");
  fs::create_directory_symlink(root + "/foreign", root + "/escape");
  fs::create_directory_symlink(root + "/foreign", ours + "/inner-escape");
  struct Case {
    const char* why;
    std::string path;
  } cases[] = {
      {"a folder of the temporary root made by someone else", root + "/foreign"},
      {"a path climbing out of ours", ours + "/../foreign"},
      {"a link in the temporary root leading out", root + "/escape"},
      {"a link in ours leading out", ours + "/inner-escape"},
      {"a link to a folder of ours", root + "/link-to-ours"},
      {"a folder inside ours", ours + "/inner"},
      {"the temporary root itself", root},
      {"a folder outside the temporary root", "/"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(RemovePrivateTempFolder(c.path, &error)) << c.why;
    EXPECT_NE(error.find(c.path), std::string::npos) << c.why << ": " << error;
  }
  EXPECT_TRUE(fs::exists(root + "/foreign/data"));
  EXPECT_TRUE(fs::exists(ours + "/inner"));

  // A folder put in place of ours under the same name is not ours.
  fs::rename(ours, root + "/moved-away");
  fs::create_directories(ours + "/someone-elses");
  std::string error;
  EXPECT_FALSE(RemovePrivateTempFolder(ours, &error));
  EXPECT_TRUE(fs::exists(ours + "/someone-elses"));
  EXPECT_TRUE(fs::exists(root + "/moved-away/inner"));
}

TEST(PrivateTempFolder, ExitRemovesTheFoldersOfTheExitingProcessOnly) {
  std::string parents;
  ASSERT_TRUE(CreatePrivateTempFolder("parent", &parents));
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    std::string mine;
    if (!CreatePrivateTempFolder("child", &mine)) _exit(1);
    { std::ofstream(mine + "/copy") << "x"; }
    if (write(report[1], mine.data(), mine.size()) != static_cast<ssize_t>(mine.size())) _exit(1);
    std::exit(0);  // a normal exit, which runs the removal
  }
  close(report[1]);
  char buffer[4096];
  ssize_t n = read(report[0], buffer, sizeof buffer);
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_GT(n, 0);
  const std::string childs(buffer, static_cast<size_t>(n));
  EXPECT_FALSE(fs::exists(childs));
  EXPECT_TRUE(fs::exists(parents)) << "the child removed a folder of its parent";
  EXPECT_TRUE(RemovePrivateTempFolder(parents));
}

TEST(PrivateTempFolder, ThreadsCreateAndRemoveAtTheSameTime) {
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 25; ++i) {
        std::string folder;
        if (!CreatePrivateTempFolder("worker", &folder)) {
          ++failures;
          continue;
        }
        { std::ofstream(folder + "/copy") << i; }
        if (!RemovePrivateTempFolder(folder)) ++failures;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(EntriesStartingWith("worker"), 0u);
  EXPECT_TRUE(platform::RemoveAllPrivateTempFolders());
}

}  // namespace
