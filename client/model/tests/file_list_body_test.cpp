#include "file_list_body.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "local_time.h"
#include "model_test_support.h"

namespace {

using tvn::FileListOptions;
using tvn::ProjectNode;

// Everything the parser may touch, as one comparable text.
std::string Describe(const ProjectNode& node) {
  std::string text;
  for (const auto& e : node.files)
    text += e->name + " s" + std::to_string(e->serverVersion) + " l" +
            std::to_string(e->localVersion) + " d" +
            (e->serverDate ? std::to_string(*e->serverDate) : "-") + " t" +
            (e->localTime ? std::to_string(*e->localTime) : "-") + " " + e->checkedOutBy + "@" +
            e->checkedOutProject + " p" + std::to_string(e->pinStatus) +
            (e->shared ? " shared" : "") + (e->seen ? " SEEN" : "") + ";";
  return text;
}

TEST(FileListBody, AddsUpdatesAndPrunes) {
  ProjectNode node;
  auto result = tvn::ParseFileListBody(
      node, Body({"a.txt", "3", "12/24/2025 17:05", "", "", "B.txt", "1", "", "bob", "$/p"}), "",
      {});
  ASSERT_TRUE(result.complete);
  EXPECT_TRUE(result.changed);
  ASSERT_EQ(node.files.size(), 2u);
  EXPECT_EQ(node.files[0]->serverVersion, 3);
  EXPECT_EQ(node.files[0]->serverDate, tvn::ParseDateText("12/24/2025 17:05"));
  EXPECT_FALSE(node.files[1]->serverDate.has_value());
  EXPECT_EQ(node.files[1]->checkedOutBy, "bob");
  EXPECT_EQ(node.files[1]->checkedOutProject, "$/p");
  EXPECT_EQ(node.files[1]->pinStatus, -1);
  EXPECT_FALSE(node.files[0]->seen);  // marks are cleared after the prune

  node.files[0]->localVersion = 3;
  // Same listing but in other case and without a.txt: b.txt keeps its entry, a.txt goes.
  result = tvn::ParseFileListBody(node, Body({"b.TXT", "1", "", "", ""}), "", {});
  EXPECT_TRUE(result.changed);
  ASSERT_EQ(node.files.size(), 1u);
  EXPECT_EQ(node.files[0]->name, "B.txt");
  EXPECT_EQ(node.files[0]->checkedOutBy, "");
  result = tvn::ParseFileListBody(node, Body({"b.TXT", "1", "", "", ""}), "", {});
  EXPECT_FALSE(result.changed);
  result = tvn::ParseFileListBody(node, "", "", {});
  EXPECT_TRUE(result.complete && result.changed);
  EXPECT_TRUE(node.files.empty());
}

TEST(FileListBody, OptionalLinesAndIgnoredDates) {
  ProjectNode node;
  FileListOptions all{true, true, true, true};
  auto result = tvn::ParseFileListBody(
      node, Body({"f", "9", "4", "01/02/2024 03:04", "", "", "12345", "2"}), "", all);
  ASSERT_TRUE(result.complete);
  ASSERT_EQ(node.files.size(), 1u);
  EXPECT_EQ(node.files[0]->pinStatus, 4);
  EXPECT_TRUE(node.files[0]->shared);
  EXPECT_FALSE(node.files[0]->serverDate.has_value());  // dates ignored
  tvn::ParseFileListBody(node, Body({"f", "9", "4", "", "", "", "12345", "1"}), "", all);
  EXPECT_FALSE(node.files[0]->shared);
}

TEST(FileListBody, AMatchingChecksumAdoptsTheWorkingCopy) {
  ScratchFolder folder("checksum");
  folder.Write("same.txt", "hello", 1700000000);
  folder.Write("other.txt", "changed", 1700000000);
  auto crc = tvn::FileCrc32(folder / "same.txt");
  ASSERT_TRUE(crc.has_value());
  EXPECT_EQ(*crc, 0x3610a686u);  // CRC-32 of "hello"
  ProjectNode node;
  FileListOptions sums;
  sums.checksums = true;
  auto result = tvn::ParseFileListBody(
      node,
      Body({"same.txt", "4", "", "", "", std::to_string(*crc), "other.txt", "2", "", "", "",
            std::to_string(*crc), "absent.txt", "1", "", "", "", std::to_string(*crc)}),
      folder.Path(), sums);
  ASSERT_TRUE(result.complete);
  EXPECT_EQ(node.files[0]->localVersion, 4);
  EXPECT_EQ(node.files[0]->localTime, tvn::GetFileModTime(folder / "same.txt"));
  EXPECT_EQ(node.files[1]->localVersion, -1);
  EXPECT_EQ(node.files[2]->localVersion, -1);
  // A signed rendering of the same 32 bits matches as well.
  ProjectNode signedNode;
  folder.Write("neg.txt", "a");  // CRC-32 0xe8b7be43 has its top bit set
  tvn::ParseFileListBody(signedNode,
                         Body({"neg.txt", "1", "", "", "", std::to_string(int32_t(0xe8b7be43))}),
                         folder.Path(), sums);
  EXPECT_EQ(signedNode.files[0]->localVersion, 1);
}

TEST(FileListBody, OnlyRegularFilesAreReadForTheirChecksum) {
  ScratchFolder folder("pipe");
  ASSERT_EQ(mkfifo((folder / "pipe.txt").c_str(), 0600), 0);
  alarm(30);  // opening the pipe for reading would wait for a writer for ever
  ProjectNode node;
  FileListOptions sums;
  sums.checksums = true;
  auto result = tvn::ParseFileListBody(node, Body({"pipe.txt", "1", "", "", "", "0"}),
                                       folder.Path(), sums);
  alarm(0);
  ASSERT_TRUE(result.complete);
  EXPECT_EQ(node.files[0]->localVersion, -1);
}

TEST(FileListBody, TruncatedOrMalformedBodiesChangeNothing) {
  ProjectNode node;
  tvn::ParseFileListBody(node, Body({"keep.txt", "1", "", "", "", "old.txt", "2", "", "", ""}), "",
                         {});
  const std::string before = Describe(node);
  const std::string full = Body({"keep.txt", "5", "", "me", "$/p", "new.txt", "1", "", "", ""});
  for (size_t cut = 1; cut < full.size(); ++cut) {
    // A cut right after a whole record (or between its last CR and LF) is a complete listing.
    const size_t boundary = full.find("new.txt");
    if (cut == boundary || cut == boundary - 1 || cut == full.size() - 1) continue;
    auto result = tvn::ParseFileListBody(node, full.substr(0, cut), "", {});
    EXPECT_FALSE(result.complete) << cut;
    EXPECT_FALSE(result.changed) << cut;
    EXPECT_FALSE(result.log.empty()) << cut;
    ASSERT_EQ(Describe(node), before) << "cut at " << cut;
  }
  for (const auto& bad : {Body({"f", "x1", "", "", ""}), Body({"f", "", "", "", ""}),
                          Body({"f", "99999999999", "", "", ""})}) {
    EXPECT_FALSE(tvn::ParseFileListBody(node, bad, "", {}).complete);
    EXPECT_EQ(Describe(node), before);
  }
  FileListOptions sums;
  sums.checksums = true;
  EXPECT_FALSE(tvn::ParseFileListBody(node, Body({"f", "1", "", "", "", "-4294967295"}), "", sums)
                   .complete);
  EXPECT_EQ(Describe(node), before);
  // The NUL that ends an inflated body is not a record.
  EXPECT_TRUE(tvn::ParseFileListBody(node, full + std::string(1, '\0'), "", {}).complete);
}

TEST(FileListBody, HostileNamesAreRefusedAndLogged) {
  ScratchFolder folder("hostile");
  ProjectNode node;
  std::string body;
  const std::string hostile[] = {"../x", "a/b", "a\\b", "..", ".", "$x", "a\tb",
                                 std::string("a\0b", 3), "/etc"};
  for (const auto& name : hostile) body += Body({name, "1", "", "", "", "0"});
  body += Body({"fine.txt", "1", "", "", "", "0"});
  FileListOptions sums;
  sums.checksums = true;
  auto result = tvn::ParseFileListBody(node, body, folder.Path(), sums);
  ASSERT_TRUE(result.complete);
  ASSERT_EQ(node.files.size(), 1u);
  EXPECT_EQ(node.files[0]->name, "fine.txt");
  ASSERT_EQ(result.log.size(), std::size(hostile));
  EXPECT_NE(result.log[6].find("a\\x09b"), std::string::npos);
}

}  // namespace
