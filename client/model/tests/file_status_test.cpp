#include <gtest/gtest.h>

#include "file_entry.h"
#include "local_time.h"
#include "model_test_support.h"
#include "modified_file.h"

namespace {

using tvn::FileEntry;

constexpr int64_t kWritten = 1700000000;

TEST(FileStatus, StatusWordsFollowVersionsTimesAndCheckOuts) {
  ScratchFolder folder("status");
  folder.Write("f.txt", "x", kWritten);
  const tvn::TimeValue untouched = tvn::GetFileModTime(folder / "f.txt");
  ASSERT_TRUE(untouched.has_value());
  const tvn::TimeValue touched = *untouched - 60;
  struct Case {
    const char* what;
    int server, local;
    tvn::TimeValue time;
    const char* checkedOutBy;
    const char* checkedOutProject;
    const char* status;
  } cases[] = {
      {"current", 5, 5, untouched, "", "", ""},
      {"changed, not checked out", 5, 5, touched, "", "", "Renegade"},
      {"changed, checked out here", 5, 5, touched, "Me", "$/P", "编辑"},
      {"changed, checked out by case", 5, 5, touched, "me", "$/p", "编辑"},
      {"changed, checked out elsewhere", 5, 5, touched, "me", "$/Other", "Renegade"},
      {"changed, checked out by another", 5, 5, touched, "you", "$/p", "Renegade"},
      {"old", 6, 5, untouched, "", "", "Old"},
      {"old and changed", 6, 5, touched, "", "", "须合并"},
      {"newer", 5, 6, untouched, "", "", "新"},
      {"newer and changed", 5, 6, touched, "", "", "须合并"},
      {"server version unknown", -1, 5, untouched, "", "", "未知"},
      {"local version unknown", 5, -1, untouched, "", "", "未知"},
      {"no local time", 5, 5, std::nullopt, "", "", "未知"},
  };
  for (const auto& c : cases) {
    FileEntry entry;
    entry.name = "f.txt";
    entry.serverVersion = c.server;
    entry.localVersion = c.local;
    entry.localTime = c.time;
    entry.checkedOutBy = c.checkedOutBy;
    entry.checkedOutProject = c.checkedOutProject;
    EXPECT_EQ(tvn::GetStatusText(entry, folder.Path(), "me", "$/p"), c.status) << c.what;
  }
}

TEST(FileStatus, MissingWorkingCopyOrFolderIsMissingWhateverTheVersions) {
  ScratchFolder folder("missing");
  FileEntry entry;
  entry.name = "gone.txt";
  entry.serverVersion = entry.localVersion = 5;
  entry.localTime = kWritten;
  EXPECT_EQ(tvn::GetStatusText(entry, folder.Path(), "me", "$/p"), "遗失");
  EXPECT_EQ(tvn::GetStatusText(entry, "", "me", "$/p"), "遗失");
  std::filesystem::create_directories(folder / "gone.txt");  // a folder is no working copy
  EXPECT_EQ(tvn::GetStatusText(entry, folder.Path(), "me", "$/p"), "遗失");
}

TEST(FileStatus, TimesAfter2038CompareAsTheirStoredBits) {
  ScratchFolder folder("y2038");
  folder.Write("f", "x", 4102444800);  // 2100
  FileEntry entry;
  entry.name = "f";
  entry.serverVersion = entry.localVersion = 3;
  // What a state file gives back: the low 32 bits, sign-extended.
  entry.localTime = tvn::StoredTimeBits(*tvn::GetFileModTime(folder / "f"));
  EXPECT_EQ(tvn::GetStatusText(entry, folder.Path(), "me", "$/p"), "");
}

TEST(FileStatus, CheckoutStates) {
  FileEntry entry;
  EXPECT_EQ(tvn::GetCheckoutState(nullptr, "me", "$/p"), 0);
  EXPECT_EQ(tvn::GetCheckoutState(&entry, "", "$/p"), 0);  // nobody has it
  entry.checkedOutBy = "ME";
  entry.checkedOutProject = "$/P";
  EXPECT_EQ(tvn::GetCheckoutState(&entry, "me", "$/p"), 2);
  EXPECT_EQ(tvn::GetCheckoutState(&entry, "me", "$/q"), 1);
  EXPECT_EQ(tvn::GetCheckoutState(&entry, "you", "$/p"), 0);
}

class ModifiedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = folder_.Write("w.txt", "x", kWritten);
    entry_.name = "w.txt";
    entry_.serverVersion = 7;
    entry_.localVersion = 7;
    entry_.localTime = tvn::GetFileModTime(path_);
  }
  tvn::FetchDecision Decide(bool prompt = true, bool ignoreEdited = false) {
    return tvn::ConfirmModifiedFile(&entry_, "me", "$/p", path_, prompt, ignoreEdited, choice_,
                                    applyToAll_, [this](const std::string& text) {
                                      asked_.push_back(text);
                                      return answer_;
                                    });
  }
  ScratchFolder folder_{"modified"};
  std::string path_;
  FileEntry entry_;
  std::string choice_ = tvn::modified_choice::kOverwrite;
  bool applyToAll_ = false;
  std::optional<tvn::ModifiedFileAnswer> answer_;
  std::vector<std::string> asked_;
};

TEST_F(ModifiedFile, UntouchedCopiesNeedNoQuestion) {
  EXPECT_EQ(Decide(), tvn::FetchDecision::kCurrent);
  entry_.serverVersion = 8;
  EXPECT_EQ(Decide(), tvn::FetchDecision::kFetch);
  EXPECT_EQ(tvn::ConfirmModifiedFile(nullptr, "me", "$/p", path_, true, false, choice_,
                                     applyToAll_, nullptr),
            tvn::FetchDecision::kFetch);
  EXPECT_EQ(tvn::ConfirmModifiedFile(&entry_, "me", "$/p", path_ + ".none", true, false, choice_,
                                     applyToAll_, nullptr),
            tvn::FetchDecision::kFetch);
  EXPECT_TRUE(asked_.empty());
}

TEST_F(ModifiedFile, AChangedCopyAsksAndTheAnswerDecides) {
  entry_.localTime = *entry_.localTime - 1;
  answer_ = tvn::ModifiedFileAnswer{tvn::modified_choice::kKeepMergeLater, false};
  EXPECT_EQ(Decide(), tvn::FetchDecision::kSkip);
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0], "w.txt 可能被修改。");
  answer_ = tvn::ModifiedFileAnswer{tvn::modified_choice::kAutoMerge, true};
  EXPECT_EQ(Decide(), tvn::FetchDecision::kFetch);
  EXPECT_EQ(choice_, tvn::modified_choice::kAutoMerge);
  EXPECT_TRUE(applyToAll_);
  EXPECT_EQ(Decide(), tvn::FetchDecision::kFetch);  // answered for all: no third question
  EXPECT_EQ(asked_.size(), 2u);
  applyToAll_ = false;
  answer_.reset();
  EXPECT_EQ(Decide(), tvn::FetchDecision::kCancel);
}

TEST_F(ModifiedFile, UnknownVersionsAndIgnoredEditsAndNoPrompt) {
  entry_.localTime = *entry_.localTime - 1;
  entry_.checkedOutBy = "me";
  entry_.checkedOutProject = "$/p";
  EXPECT_EQ(Decide(true, true), tvn::FetchDecision::kSkip);  // silently
  EXPECT_TRUE(asked_.empty());
  choice_ = tvn::modified_choice::kKeepMergeLater;
  EXPECT_EQ(Decide(false), tvn::FetchDecision::kSkip);
  entry_.localVersion = -1;  // never fetched: asks even with equal times and ignored edits
  entry_.localTime = tvn::GetFileModTime(path_);
  answer_ = tvn::ModifiedFileAnswer{tvn::modified_choice::kOverwrite, false};
  EXPECT_EQ(Decide(true, true), tvn::FetchDecision::kFetch);
  EXPECT_EQ(asked_.size(), 1u);
}

}  // namespace
