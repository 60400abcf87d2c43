// Shares, branches, pins, labels, moves and the deleted list end to end.
#include "server_e2e.h"

namespace tvnserver {
namespace {

class Sharing : public ServerE2E {};

// The share line (the last of each record) of one file in a listing with share info.
std::string ShareCount(WireTestClient& client, const std::string& project,
                       const std::string& file) {
    auto list = client.Call(102, {{"Project", project}, {"Send-Checkout-Project", ""},
                                  {"Send Share Info", ""}});
    std::vector<std::string> lines = BodyLines(*list);
    for (size_t i = 0; i + 5 < lines.size(); i += 6)
        if (lines[i] == file) return lines[i + 5];
    return "<not listed>";
}

TEST_F(Sharing, ShareFileRepliesWithTheTargetAndBranchBreaksTheShare) {
    auto client = LoggedIn();
    EXPECT_EQ(ShareCount(*client, "$/Docs", "license.txt"), "2");
    auto shared = client->Call(116, {{"Project", "$/Library"}, {"File", "license.txt"},
                                     {"Share-Project", "$/Website"},
                                     {"Send-Checkout-Project", ""},
                                     {"Client-Cookie", "Share"}});
    ASSERT_EQ(shared->code, 203);
    EXPECT_EQ(HeaderOf(*shared, "Project"), "$/Website");
    EXPECT_EQ(HeaderOf(*shared, "File"), "license.txt");
    EXPECT_EQ(HeaderOf(*shared, "Version"), "1");
    EXPECT_EQ(BodyOf(*shared), "Free to use.\r\n");
    EXPECT_EQ(ShareCount(*client, "$/Library", "license.txt"), "3");
    EXPECT_EQ(client->Call(116, {{"Project", "$/Library"}, {"File", "license.txt"},
                                 {"Share-Project", "$/Website"}})->code, 409);

    // A check-in through one project shows in every project that shares the file.
    Headers docs{{"Project", "$/Docs"}, {"File", "license.txt"}};
    ASSERT_EQ(client->Call(106, docs)->code, 304);
    ASSERT_EQ(client->Call(110, docs, "Free for all.\r\n")->code, 301);
    EXPECT_EQ(BodyOf(*client->Call(105, {{"Project", "$/Website"}, {"File", "license.txt"}})),
              "Free for all.\r\n");

    auto branched = client->Call(121, {{"Project", "$/Website"}, {"File", "license.txt"},
                                       {"Log", "our own terms"}});
    ASSERT_EQ(branched->code, 300);
    EXPECT_EQ(HeaderOf(*branched, "Version"), "3");
    EXPECT_EQ(ShareCount(*client, "$/Website", "license.txt"), "1");
    EXPECT_EQ(ShareCount(*client, "$/Library", "license.txt"), "2");
    ASSERT_EQ(client->Call(106, {{"Project", "$/Website"}, {"File", "license.txt"}})->code, 304);
    ASSERT_EQ(client->Call(110, {{"Project", "$/Website"}, {"File", "license.txt"}}, "Ours.\r\n")
                  ->code, 301);
    EXPECT_EQ(BodyOf(*client->Call(105, docs)), "Free for all.\r\n");

    // Share then branch at once.
    auto both = client->Call(116, {{"Project", "$/Docs"}, {"File", "license.txt"},
                                   {"Share-Project", "$/Website/images"},
                                   {"Branch After Share", "yes"}});
    ASSERT_EQ(both->code, 203);
    EXPECT_EQ(HeaderOf(*both, "Version"), "3");
    EXPECT_EQ(ShareCount(*client, "$/Website/images", "license.txt"), "1");
}

TEST_F(Sharing, ShareProjectSendsEachFileUnderTheNewPathThenSuccess) {
    auto client = LoggedIn();
    auto replies = client->Sequence(125, {{"Project", "$/Website"}, {"File", ""},
                                          {"Share-Project", "$/Docs"},
                                          {"New Project Name", "Site"},
                                          {"Recursive", "yes"},
                                          {"Send-Checkout-Project", ""}});
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(HeaderOf(*replies[0], "Project"), "$/Docs/Site");
    EXPECT_EQ(HeaderOf(*replies[0], "File"), "index.html");
    EXPECT_EQ(HeaderOf(*replies[2], "Project"), "$/Docs/Site/images");
    EXPECT_EQ(replies[3]->code, 300);
    EXPECT_EQ(ShareCount(*client, "$/Website", "index.html"), "2");
    EXPECT_EQ(BodyOf(*client->Call(101, {{"Project", "$/Docs"}})),
              "Docs\r\nSite\r\nimages\r\n\r\n\r\n\r\n");
    // The same name again is taken.
    EXPECT_EQ(client->Sequence(125, {{"Project", "$/Website"}, {"Share-Project", "$/Docs"},
                                     {"New Project Name", "site"}})
                  .back()->code, 409);
    // With branching the copies stand on their own.
    auto branched = client->Sequence(125, {{"Project", "$/Website"}, {"Share-Project", "$/"},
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
    auto pinned = client->Call(118, pin);
    ASSERT_EQ(pinned->code, 300);
    EXPECT_EQ(HeaderOf(*pinned, "Version"), "2");
    EXPECT_EQ(HeaderOf(*pinned, "Date").size(), 16u);

    auto list = client->Call(102, {{"Project", "$/Website"}, {"Send-Checkout-Project", ""},
                                   {"Send-Pin-Status", ""}});
    std::vector<std::string> lines = BodyLines(*list);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "2");
    EXPECT_EQ(lines[2], "2");
    EXPECT_EQ(lines[8], "-1");  // style.css is not pinned
    auto got = client->Call(105, index);
    EXPECT_EQ(HeaderOf(*got, "Version"), "2");
    EXPECT_EQ(BodyOf(*got), "<html>\r\n<body>Welcome home</body>\r\n</html>\r\n");
    EXPECT_EQ(client->Call(106, index)->code, 422);

    auto unpinned = client->Call(119, index);
    ASSERT_EQ(unpinned->code, 300);
    EXPECT_EQ(HeaderOf(*unpinned, "Version"), "3");
    EXPECT_EQ(HeaderOf(*client->Call(105, index), "Version"), "3");
    Headers bad = index;
    bad.emplace_back("Version", "7");
    EXPECT_EQ(client->Call(118, bad)->code, 406);
}

TEST_F(Sharing, GetByFileLabelAndByProjectLabel) {
    auto client = LoggedIn();
    Headers index{{"Project", "$/Website"}, {"File", "index.html"}};
    Headers label = index;
    label.emplace_back("Label", "Shipped");
    ASSERT_EQ(client->Call(109, label)->code, 300);
    ASSERT_EQ(client->Call(106, index)->code, 304);
    ASSERT_EQ(client->Call(110, index, "later\r\n")->code, 301);

    auto byFileLabel = client->Call(105, label);
    EXPECT_EQ(HeaderOf(*byFileLabel, "Version"), "4");
    EXPECT_EQ(BodyOf(*byFileLabel).find("later"), std::string::npos);
    Headers projectLabel = index;
    projectLabel.emplace_back("Label", "Release 1.0");
    EXPECT_EQ(HeaderOf(*client->Call(105, projectLabel), "Version"), "2");
    // The nearest labelled ancestor counts for files below it.
    auto images = client->Sequence(111, {{"Project", "$/Website/images"},
                                         {"Label", "Release 1.0"}});
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(HeaderOf(*images[0], "File"), "logo.png");
}

TEST_F(Sharing, DeleteRecoverAndPurge) {
    auto client = LoggedIn();
    auto props = client->Call(126, {{"Project", "$/Docs"}});
    EXPECT_EQ(BodyLines(*props), std::vector<std::string>{"old.txt"});
    ASSERT_EQ(client->Call(127, {{"Project", "$/Docs"}, {"File", "old.txt"}})->code, 300);
    EXPECT_NE(BodyOf(*client->Call(102, {{"Project", "$/Docs"}})).find("old.txt"),
              std::string::npos);

    ASSERT_EQ(client->Call(113, {{"Project", "$/Docs"}, {"File", "old.txt"},
                                 {"Permanent", "No"}})->code, 300);
    ASSERT_EQ(client->Call(104, {{"Project", "$/Docs"}, {"File", "old.txt"}}, "new")->code, 303);
    EXPECT_EQ(client->Call(127, {{"Project", "$/Docs"}, {"File", "old.txt"}})->code, 409);
    ASSERT_EQ(client->Call(128, {{"Project", "$/Docs"}, {"File", "old.txt"}})->code, 300);
    EXPECT_EQ(client->Call(127, {{"Project", "$/Docs"}, {"File", "old.txt"}})->code, 401);
    EXPECT_EQ(BodyOf(*client->Call(105, {{"Project", "$/Docs"}, {"File", "old.txt"}})), "new");

    // A deleted sub-project is named by its parent's path and its name.
    ASSERT_EQ(client->Call(113, {{"Project", "$/Website/images"}, {"Permanent", "No"}})->code,
              300);
    auto site = client->Call(126, {{"Project", "$/Website"}});
    EXPECT_EQ(HeaderOf(*site, "Num-Deleted-Projects"), "1");
    EXPECT_EQ(BodyLines(*site), std::vector<std::string>{"$images"});
    ASSERT_EQ(client->Call(127, {{"Project", "$/Website/images"}})->code, 300);
    EXPECT_EQ(client->Call(102, {{"Project", "$/Website/images"}})->code, 202);
    ASSERT_EQ(client->Call(113, {{"Project", "$/Website/images"}})->code, 300);
    ASSERT_EQ(client->Call(128, {{"Project", "$/Website/images"}})->code, 300);
    EXPECT_EQ(client->Call(127, {{"Project", "$/Website/images"}})->code, 401);
}

TEST_F(Sharing, MovedFilesAndProjectsAreListedInTheirNewPlace) {
    auto client = LoggedIn();
    ASSERT_EQ(client->Call(130, {{"Project", "$/Website"}, {"File", "style.css"},
                                 {"MoveTo-Project", "$/Docs"}})->code, 300);
    EXPECT_NE(BodyOf(*client->Call(102, {{"Project", "$/Docs"}})).find("style.css"),
              std::string::npos);
    EXPECT_EQ(BodyOf(*client->Call(102, {{"Project", "$/Website"}})).find("style.css"),
              std::string::npos);
    // bob's check-out follows util.c's project.
    ASSERT_EQ(client->Call(129, {{"Project", "$/Library/src"}, {"MoveTo-Project", "$/Docs"}})
                  ->code, 300);
    auto info = client->Call(112, {{"Project", "$/Docs/src"}, {"File", "util.c"}});
    ASSERT_EQ(info->code, 205);
    EXPECT_EQ(HeaderOf(*info, "Locked-Project"), "$/Docs/src");
    EXPECT_EQ(client->Call(129, {{"Project", "$/Docs"}, {"MoveTo-Project", "$/Docs/src"}})->code,
              400);
    EXPECT_EQ(client->Call(130, {{"Project", "$/Docs"}, {"File", "style.css"},
                                 {"MoveTo-Project", "$/Nowhere"}})->code, 401);
}

}  // namespace
}  // namespace tvnserver
