// Shares, branches, pins, labels, moves and the deleted list end to end.
#include "server_e2e.h"

namespace tvnserver {
namespace {

class Sharing : public ServerE2E {};

// The share line (the last of each record) of one file in a listing with share info.
std::string ShareCount(WireTestClient& client, const std::string& project,
                       const std::string& file) {
    auto list =
        client.Call(wire::GetFileList,
                    {{"Project", project}, {"Send-Checkout-Project", ""}, {"Send Share Info", ""}});
    std::vector<std::string> lines = BodyLines(*list);
    for (size_t i = 0; i + 5 < lines.size(); i += 6)
        if (lines[i] == file) return lines[i + 5];
    return "<not listed>";
}

TEST_F(Sharing, ShareFileRepliesWithTheTargetAndBranchBreaksTheShare) {
    auto client = LoggedIn();
    EXPECT_EQ(ShareCount(*client, "$/Docs", "license.txt"), "2");
    auto shared = client->Call(wire::ShareFile, {{"Project", "$/Library"},
                                                 {"File", "license.txt"},
                                                 {"Share-Project", "$/Website"},
                                                 {"Send-Checkout-Project", ""},
                                                 {"Client-Cookie", "Share"}});
    ASSERT_EQ(shared->code, wire::File);
    EXPECT_EQ(HeaderOf(*shared, "Project"), "$/Website");
    EXPECT_EQ(HeaderOf(*shared, "File"), "license.txt");
    EXPECT_EQ(HeaderOf(*shared, "Version"), "1");
    EXPECT_EQ(BodyOf(*shared), "Free to use.\r\n");
    EXPECT_EQ(ShareCount(*client, "$/Library", "license.txt"), "3");
    EXPECT_EQ(client
                  ->Call(wire::ShareFile, {{"Project", "$/Library"},
                                           {"File", "license.txt"},
                                           {"Share-Project", "$/Website"}})
                  ->code,
              wire::FileOrProjectAlreadyExists);

    // A check-in through one project shows in every project that shares the file.
    Headers docs{{"Project", "$/Docs"}, {"File", "license.txt"}};
    ASSERT_EQ(client->Call(wire::CheckOutFile, docs)->code, wire::FileLocked);
    ASSERT_EQ(client->Call(wire::CheckInFile, docs, "Free for all.\r\n")->code,
              wire::CheckinComplete);
    EXPECT_EQ(
        BodyOf(*client->Call(wire::GetFile, {{"Project", "$/Website"}, {"File", "license.txt"}})),
        "Free for all.\r\n");

    auto branched =
        client->Call(wire::BranchFile,
                     {{"Project", "$/Website"}, {"File", "license.txt"}, {"Log", "our own terms"}});
    ASSERT_EQ(branched->code, wire::Success);
    EXPECT_EQ(HeaderOf(*branched, "Version"), "3");
    EXPECT_EQ(ShareCount(*client, "$/Website", "license.txt"), "1");
    EXPECT_EQ(ShareCount(*client, "$/Library", "license.txt"), "2");
    ASSERT_EQ(
        client->Call(wire::CheckOutFile, {{"Project", "$/Website"}, {"File", "license.txt"}})->code,
        wire::FileLocked);
    ASSERT_EQ(client
                  ->Call(wire::CheckInFile, {{"Project", "$/Website"}, {"File", "license.txt"}},
                         "Ours.\r\n")
                  ->code,
              wire::CheckinComplete);
    EXPECT_EQ(BodyOf(*client->Call(wire::GetFile, docs)), "Free for all.\r\n");

    // Share then branch at once.
    auto both = client->Call(wire::ShareFile, {{"Project", "$/Docs"},
                                               {"File", "license.txt"},
                                               {"Share-Project", "$/Website/images"},
                                               {"Branch After Share", "yes"}});
    ASSERT_EQ(both->code, wire::File);
    EXPECT_EQ(HeaderOf(*both, "Version"), "3");
    EXPECT_EQ(ShareCount(*client, "$/Website/images", "license.txt"), "1");
}

TEST_F(Sharing, ShareProjectSendsEachFileUnderTheNewPathThenSuccess) {
    auto client = LoggedIn();
    auto replies = client->Sequence(wire::ShareProject, {{"Project", "$/Website"},
                                                         {"File", ""},
                                                         {"Share-Project", "$/Docs"},
                                                         {"New Project Name", "Site"},
                                                         {"Recursive", "yes"},
                                                         {"Send-Checkout-Project", ""}});
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(HeaderOf(*replies[0], "Project"), "$/Docs/Site");
    EXPECT_EQ(HeaderOf(*replies[0], "File"), "index.html");
    EXPECT_EQ(HeaderOf(*replies[2], "Project"), "$/Docs/Site/images");
    EXPECT_EQ(replies[3]->code, wire::Success);
    EXPECT_EQ(ShareCount(*client, "$/Website", "index.html"), "2");
    EXPECT_EQ(BodyOf(*client->Call(wire::GetProjectTree, {{"Project", "$/Docs"}})),
              "Docs\r\nSite\r\nimages\r\n\r\n\r\n\r\n");
    // The same name again is taken.
    EXPECT_EQ(client
                  ->Sequence(wire::ShareProject, {{"Project", "$/Website"},
                                                  {"Share-Project", "$/Docs"},
                                                  {"New Project Name", "site"}})
                  .back()
                  ->code,
              wire::FileOrProjectAlreadyExists);
    // With branching the copies stand on their own.
    auto branched = client->Sequence(wire::ShareProject, {{"Project", "$/Website"},
                                                          {"Share-Project", "$/"},
                                                          {"New Project Name", "Fork"},
                                                          {"Branch After Share", "yes"}});
    ASSERT_EQ(branched.size(), 3u);
    EXPECT_EQ(ShareCount(*client, "$/Fork", "index.html"), "1");
}

TEST_F(Sharing, PinnedFileIsListedAndDeliveredAtItsPin) {
    auto client = LoggedIn();
    Headers index{{"Project", "$/Website"}, {"File", "index.html"}};
    Headers pin = index;
    pin.emplace_back("Version", "2");
    auto pinned = client->Call(wire::PinFile, pin);
    ASSERT_EQ(pinned->code, wire::Success);
    EXPECT_EQ(HeaderOf(*pinned, "Version"), "2");
    EXPECT_EQ(HeaderOf(*pinned, "Date").size(), 16u);

    auto list = client->Call(
        wire::GetFileList,
        {{"Project", "$/Website"}, {"Send-Checkout-Project", ""}, {"Send-Pin-Status", ""}});
    std::vector<std::string> lines = BodyLines(*list);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "2");
    EXPECT_EQ(lines[2], "2");
    EXPECT_EQ(lines[8], "-1");  // style.css is not pinned
    auto got = client->Call(wire::GetFile, index);
    EXPECT_EQ(HeaderOf(*got, "Version"), "2");
    EXPECT_EQ(BodyOf(*got), "<html>\r\n<body>Welcome home</body>\r\n</html>\r\n");
    EXPECT_EQ(client->Call(wire::CheckOutFile, index)->code, wire::FilePinned);

    auto unpinned = client->Call(wire::UnpinFile, index);
    ASSERT_EQ(unpinned->code, wire::Success);
    EXPECT_EQ(HeaderOf(*unpinned, "Version"), "3");
    EXPECT_EQ(HeaderOf(*client->Call(wire::GetFile, index), "Version"), "3");
    Headers bad = index;
    bad.emplace_back("Version", "7");
    EXPECT_EQ(client->Call(wire::PinFile, bad)->code, wire::InvalidVersion);
}

TEST_F(Sharing, GetByFileLabelAndByProjectLabel) {
    auto client = LoggedIn();
    Headers index{{"Project", "$/Website"}, {"File", "index.html"}};
    Headers label = index;
    label.emplace_back("Label", "Shipped");
    ASSERT_EQ(client->Call(wire::AddLabel, label)->code, wire::Success);
    ASSERT_EQ(client->Call(wire::CheckOutFile, index)->code, wire::FileLocked);
    ASSERT_EQ(client->Call(wire::CheckInFile, index, "later\r\n")->code, wire::CheckinComplete);

    auto byFileLabel = client->Call(wire::GetFile, label);
    EXPECT_EQ(HeaderOf(*byFileLabel, "Version"), "4");
    EXPECT_EQ(BodyOf(*byFileLabel).find("later"), std::string::npos);
    Headers projectLabel = index;
    projectLabel.emplace_back("Label", "Release 1.0");
    EXPECT_EQ(HeaderOf(*client->Call(wire::GetFile, projectLabel), "Version"), "2");
    // The nearest labelled ancestor counts for files below it.
    auto images = client->Sequence(wire::GetProject,
                                   {{"Project", "$/Website/images"}, {"Label", "Release 1.0"}});
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(HeaderOf(*images[0], "File"), "logo.png");
}

TEST_F(Sharing, DeleteRecoverAndPurge) {
    auto client = LoggedIn();
    auto props = client->Call(wire::Interactive, {{"Project", "$/Docs"}});
    EXPECT_EQ(BodyLines(*props), std::vector<std::string>{"old.txt"});
    ASSERT_EQ(
        client->Call(wire::RecoverDeleted, {{"Project", "$/Docs"}, {"File", "old.txt"}})->code,
        wire::Success);
    EXPECT_NE(BodyOf(*client->Call(wire::GetFileList, {{"Project", "$/Docs"}})).find("old.txt"),
              std::string::npos);

    ASSERT_EQ(
        client
            ->Call(wire::Delete, {{"Project", "$/Docs"}, {"File", "old.txt"}, {"Permanent", "No"}})
            ->code,
        wire::Success);
    ASSERT_EQ(
        client->Call(wire::AddFile, {{"Project", "$/Docs"}, {"File", "old.txt"}}, "new")->code,
        wire::FileAdded);
    EXPECT_EQ(
        client->Call(wire::RecoverDeleted, {{"Project", "$/Docs"}, {"File", "old.txt"}})->code,
        wire::FileOrProjectAlreadyExists);
    ASSERT_EQ(client->Call(wire::PurgeDeleted, {{"Project", "$/Docs"}, {"File", "old.txt"}})->code,
              wire::Success);
    EXPECT_EQ(
        client->Call(wire::RecoverDeleted, {{"Project", "$/Docs"}, {"File", "old.txt"}})->code,
        wire::NoSuchFileOrProject);
    EXPECT_EQ(BodyOf(*client->Call(wire::GetFile, {{"Project", "$/Docs"}, {"File", "old.txt"}})),
              "new");

    // A deleted sub-project is named by its parent's path and its name.
    ASSERT_EQ(
        client->Call(wire::Delete, {{"Project", "$/Website/images"}, {"Permanent", "No"}})->code,
        wire::Success);
    auto site = client->Call(wire::Interactive, {{"Project", "$/Website"}});
    EXPECT_EQ(HeaderOf(*site, "Num-Deleted-Projects"), "1");
    EXPECT_EQ(BodyLines(*site), std::vector<std::string>{"$images"});
    ASSERT_EQ(client->Call(wire::RecoverDeleted, {{"Project", "$/Website/images"}})->code,
              wire::Success);
    EXPECT_EQ(client->Call(wire::GetFileList, {{"Project", "$/Website/images"}})->code,
              wire::FileList);
    ASSERT_EQ(client->Call(wire::Delete, {{"Project", "$/Website/images"}})->code, wire::Success);
    ASSERT_EQ(client->Call(wire::PurgeDeleted, {{"Project", "$/Website/images"}})->code,
              wire::Success);
    EXPECT_EQ(client->Call(wire::RecoverDeleted, {{"Project", "$/Website/images"}})->code,
              wire::NoSuchFileOrProject);
}

TEST_F(Sharing, MovedFilesAndProjectsAreListedInTheirNewPlace) {
    auto client = LoggedIn();
    ASSERT_EQ(
        client
            ->Call(wire::MoveFile,
                   {{"Project", "$/Website"}, {"File", "style.css"}, {"MoveTo-Project", "$/Docs"}})
            ->code,
        wire::Success);
    EXPECT_NE(BodyOf(*client->Call(wire::GetFileList, {{"Project", "$/Docs"}})).find("style.css"),
              std::string::npos);
    EXPECT_EQ(
        BodyOf(*client->Call(wire::GetFileList, {{"Project", "$/Website"}})).find("style.css"),
        std::string::npos);
    // bob's check-out follows util.c's project.
    ASSERT_EQ(
        client
            ->Call(wire::MoveProject, {{"Project", "$/Library/src"}, {"MoveTo-Project", "$/Docs"}})
            ->code,
        wire::Success);
    auto info = client->Call(wire::GetFileInfo, {{"Project", "$/Docs/src"}, {"File", "util.c"}});
    ASSERT_EQ(info->code, wire::FileInfo);
    EXPECT_EQ(HeaderOf(*info, "Locked-Project"), "$/Docs/src");
    EXPECT_EQ(
        client->Call(wire::MoveProject, {{"Project", "$/Docs"}, {"MoveTo-Project", "$/Docs/src"}})
            ->code,
        wire::OperationFailed);
    EXPECT_EQ(
        client
            ->Call(wire::MoveFile,
                   {{"Project", "$/Docs"}, {"File", "style.css"}, {"MoveTo-Project", "$/Nowhere"}})
            ->code,
        wire::NoSuchFileOrProject);
}

}  // namespace
}  // namespace tvnserver
