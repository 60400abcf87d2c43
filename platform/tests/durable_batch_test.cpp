#include "platform/durable_batch.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

size_t Entries(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
}

// Writes `bytes` for `path` and stages the closed writer; the target is not touched yet.
void Stage(platform::DurableBatch& batch, const fs::path& path, const std::string& bytes) {
  auto writer = std::make_unique<platform::AtomicFileWriter>();
  ASSERT_TRUE(writer->Open(path.string()));
  ASSERT_TRUE(writer->Write(bytes));
  ASSERT_TRUE(writer->Close());
  batch.Stage(std::move(writer));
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

// Staged files stay out of sight until the batch places them, then all arrive at once; what
// could not be placed is gone without a trace and its target is as it was.
TEST_F(DurableBatchTest, StagedFilesReplaceTheirTargetsOnlyWhenPlaced) {
  const fs::path one = top_ / "a" / "one.txt", two = top_ / "b" / "two.txt";
  ASSERT_TRUE(platform::ReplaceFileAtomically(one.string(), "old one"));
  Stage(batch_, one, "new one");
  Stage(batch_, two, "new two");
  EXPECT_EQ(batch_.StagedCount(), 2u);
  EXPECT_EQ(Read(one), "old one");
  EXPECT_FALSE(fs::exists(two));
  ASSERT_TRUE(batch_.PlaceStaged());
  EXPECT_EQ(batch_.StagedCount(), 0u);
  EXPECT_EQ(Read(one), "new one");
  EXPECT_EQ(Read(two), "new two");
  EXPECT_EQ(Entries(top_ / "a") + Entries(top_ / "b"), 2u);
  EXPECT_FALSE(batch_.Empty());  // the new names still wait for their folders' flush
  EXPECT_TRUE(batch_.MakeDurable());
  EXPECT_TRUE(batch_.Empty());
}

struct StagedFailure {
  const char* why;
  // Spoils the batch after a.txt (replacing "old a") and b/b.txt were staged.
  void (*spoil)(const fs::path& top);
  // What a.txt holds afterwards: a failed flush places nothing, a failed rename only its own.
  const char* a_afterwards;
};

class DurableBatchStagedFailure : public DurableBatchTest,
                                  public ::testing::WithParamInterface<StagedFailure> {};

TEST_P(DurableBatchStagedFailure, NamesTheFailureOnceAndLeavesNoTemporary) {
  const fs::path a = top_ / "a" / "a.txt";
  ASSERT_TRUE(platform::ReplaceFileAtomically(a.string(), "old a"));
  Stage(batch_, a, "new a");
  Stage(batch_, top_ / "b" / "b.txt", "new b");
  GetParam().spoil(top_);
  std::string error;
  EXPECT_FALSE(batch_.PlaceStaged(&error));
  EXPECT_NE(error.find((top_ / "b").string()), std::string::npos) << error;
  EXPECT_EQ(Read(a), GetParam().a_afterwards);
  EXPECT_EQ(Entries(top_ / "a"), 1u);
  EXPECT_EQ(batch_.StagedCount(), 0u);
  EXPECT_TRUE(batch_.MakeDurable());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DurableBatchStagedFailure,
    ::testing::Values(
        // The folder of a staged file went away: its data cannot be flushed, so no file of
        // the batch may be renamed over its target.
        StagedFailure{"folder gone", [](const fs::path& top) { fs::remove_all(top / "b"); },
                      "old a"},
        // A non-empty folder took the name: that one rename fails, the others go ahead.
        StagedFailure{"name taken",
                      [](const fs::path& top) {
                        fs::create_directories(top / "b" / "b.txt" / "occupied");
                      },
                      "new a"}),
    [](const auto& info) {
      std::string name = info.param.why;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

TEST_F(DurableBatchTest, MakeDurablePlacesWhatIsStillStaged) {
  Stage(batch_, top_ / "a" / "late.txt", "late");
  ASSERT_TRUE(batch_.MakeDurable());
  EXPECT_EQ(Read(top_ / "a" / "late.txt"), "late");
  EXPECT_TRUE(batch_.Empty());
}

TEST_F(DurableBatchTest, ABatchDroppedWithStagedFilesLeavesTheTargetsAsTheyWere) {
  const fs::path kept = top_ / "a" / "kept.txt";
  ASSERT_TRUE(platform::ReplaceFileAtomically(kept.string(), "old"));
  {
    platform::DurableBatch dropped;
    Stage(dropped, kept, "new");
  }
  EXPECT_EQ(Read(kept), "old");
  EXPECT_EQ(Entries(top_ / "a"), 1u);
}

// A committed file is in place, flushed, at once; the batch still owes its folder's flush.
TEST_F(DurableBatchTest, ACommittedFileIsInPlaceBeforeTheBatchIsDurable) {
  const fs::path path = top_ / "b" / "now.txt";
  platform::AtomicFileWriter writer;
  ASSERT_TRUE(writer.Open(path.string()));
  ASSERT_TRUE(writer.Write("now"));
  ASSERT_TRUE(batch_.CommitFile(writer));
  EXPECT_EQ(Read(path), "now");
  EXPECT_EQ(Entries(top_ / "b"), 1u);
  EXPECT_FALSE(batch_.Empty());
  fs::remove_all(top_ / "b");
  std::string error;
  EXPECT_FALSE(batch_.MakeDurable(&error));
  EXPECT_NE(error.find((top_ / "b").string()), std::string::npos) << error;
}

}  // namespace
