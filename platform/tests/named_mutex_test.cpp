#include "platform/named_mutex.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app_data_folder.h"
#include "platform/tests/lock_probe.h"

namespace {

std::string TempFolder() { return std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp"; }

int ReadCounter(const std::string& path) {
  std::ifstream in(path);
  int value = 0;
  in >> value;
  return value;
}

// A child process that took the named mutex of `lockFile` and holds it until it is killed.
pid_t ChildHoldingNamedMutex(const std::string& lockFile) {
  return ChildHoldingLock([&] {
    static auto mutex = platform::NamedMutex::AtPath(lockFile);
    return mutex.Lock();
  });
}

TEST(NamedMutex, LivesInTheProductDataFolderAndNestsWithinTheProcess) {
  platform::NamedMutex mutex("TvnMutex");
  EXPECT_EQ(mutex.LockFile(), platform::ProductDataFolder() + "/TvnMutex.lock");
  ASSERT_TRUE(mutex.Lock());
  ASSERT_TRUE(mutex.Lock());
  platform::NamedMutex second("TvnMutex");
  ASSERT_TRUE(second.Lock());  // same process and thread: nests instead of deadlocking
  EXPECT_FALSE(OtherProcessCanLock(mutex.LockFile()));
  second.Unlock();
  mutex.Unlock();
  EXPECT_FALSE(OtherProcessCanLock(mutex.LockFile()));
  mutex.Unlock();
  EXPECT_TRUE(OtherProcessCanLock(mutex.LockFile()));
  mutex.Unlock();  // holding nothing: no effect
  EXPECT_EQ(mutex.HeldLevels(), 0);
}

TEST(NamedMutex, DestroyingTheObjectReleasesItsLevels) {
  std::string file = TempFolder() + "/destroy.lock";
  {
    auto mutex = platform::NamedMutex::AtPath(file);
    ASSERT_TRUE(mutex.Lock());
    ASSERT_TRUE(mutex.Lock());
  }
  EXPECT_TRUE(OtherProcessCanLock(file));
}

TEST(NamedMutex, OtherThreadsOfTheProcessWait) {
  auto mutex = platform::NamedMutex::AtPath(TempFolder() + "/threads.lock");
  std::vector<std::string> events;
  std::mutex eventsGuard;
  auto note = [&](const char* e) {
    std::lock_guard<std::mutex> hold(eventsGuard);
    events.push_back(e);
  };
  ASSERT_TRUE(mutex.Lock());
  std::thread other([&] {
    auto mine = platform::NamedMutex::AtPath(mutex.LockFile());
    ASSERT_TRUE(mine.Lock());
    note("other acquired");
    mine.Unlock();
  });
  for (int i = 0; i < 1000; ++i) std::this_thread::yield();
  note("holder releases");
  mutex.Unlock();
  other.join();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], "holder releases");
}

TEST(NamedMutex, TwoProcessesLoseNoUpdate) {
  std::string lockFile = TempFolder() + "/counter.lock";
  std::string counter = TempFolder() + "/counter.txt";
  { std::ofstream(counter) << 0; }
  const int rounds = 400;
  auto work = [&] {
    auto mutex = platform::NamedMutex::AtPath(lockFile);
    for (int i = 0; i < rounds; ++i) {
      if (!mutex.Lock()) return false;
      int value = ReadCounter(counter);
      { std::ofstream(counter, std::ios::trunc) << value + 1; }
      mutex.Unlock();
    }
    return true;
  };
  pid_t child = fork();
  if (child == 0) _exit(work() ? 0 : 1);
  bool mine = work();
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(mine);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadCounter(counter), 2 * rounds);
}

TEST(NamedMutex, KillingTheHolderFreesTheLockAtOnce) {
  std::string lockFile = TempFolder() + "/killed.lock";
  pid_t child = ChildHoldingNamedMutex(lockFile);
  ASSERT_GT(child, 0);
  EXPECT_FALSE(OtherProcessCanLock(lockFile));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_TRUE(OtherProcessCanLock(lockFile));
  auto mutex = platform::NamedMutex::AtPath(lockFile);
  EXPECT_TRUE(mutex.Lock());
}

TEST(NamedMutex, TryLockGivesUpAtOnceWhileAnotherProcessOrThreadHoldsIt) {
  std::string lockFile = TempFolder() + "/try.lock";
  pid_t child = ChildHoldingNamedMutex(lockFile);
  ASSERT_GT(child, 0);
  auto mutex = platform::NamedMutex::AtPath(lockFile);
  std::string error;
  EXPECT_FALSE(mutex.TryLock(&error));
  EXPECT_NE(error.find(lockFile), std::string::npos);
  EXPECT_EQ(mutex.HeldLevels(), 0);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);

  ASSERT_TRUE(mutex.TryLock());
  ASSERT_TRUE(mutex.TryLock());  // the holder nests
  EXPECT_FALSE(OtherProcessCanLock(lockFile));
  bool otherThreadTook = true;
  std::thread([&] {
    auto mine = platform::NamedMutex::AtPath(lockFile);
    otherThreadTook = mine.TryLock();
  }).join();
  EXPECT_FALSE(otherThreadTook);
  mutex.Unlock();
  mutex.Unlock();
  EXPECT_TRUE(OtherProcessCanLock(lockFile));
}

TEST(NamedMutex, ReportsALockFileThatCannotBeCreated) {
  std::string blocker = TempFolder() + "/not-a-folder";
  { std::ofstream(blocker) << "x"; }
  auto mutex = platform::NamedMutex::AtPath(blocker + "/TvnMutex.lock");
  std::string error;
  EXPECT_FALSE(mutex.Lock(&error));
  EXPECT_NE(error.find(blocker), std::string::npos);
  EXPECT_FALSE(mutex.TryLock(&error));
  EXPECT_NE(error.find(blocker), std::string::npos);
  EXPECT_EQ(mutex.HeldLevels(), 0);
}

}  // namespace
