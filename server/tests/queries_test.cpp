// Project history, status search, properties, bug tracking, web deploy, password change and
// the multi-check-out option end to end.
#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <sstream>

#include "server_e2e.h"

namespace tvnserver {
namespace {

std::string Day(std::time_t when) {
    std::tm fields{};
    localtime_r(&when, &fields);
    char text[16];
    std::strftime(text, sizeof text, "%m/%d/%Y", &fields);
    return text;
}

// Project-history rows with the label-comment line: seven lines each.
std::vector<std::vector<std::string>> Rows(const WireMessage& reply) {
    std::vector<std::string> lines = BodyLines(reply);
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 0; i + 7 <= lines.size(); i += 7)
        rows.emplace_back(lines.begin() + static_cast<long>(i),
                          lines.begin() + static_cast<long>(i) + 7);
    return rows;
}

class Queries : public ServerE2E {};

TEST_F(Queries, ProjectHistoryHonoursRecursionFileFilterAndDateBounds) {
    auto client = LoggedIn();
    ASSERT_EQ(client
                  ->Call(wire::AddFile, {{"Project", "$/Website/images"}, {"File", "icon.png"}},
                         std::string("\0\1", 2))
                  ->code,
              wire::FileAdded);
    ASSERT_EQ(client->Call(wire::AddLabel, {{"Project", "$/Website"}, {"Label", "Today"}})->code,
              wire::Success);

    auto all = client->Call(wire::GetProjectHistory, {{"Project", "$/Website"},
                                                      {"Recursive", "yes"},
                                                      {"Send-Action", "yes"},
                                                      {"Send Label Comment", "yes"}});
    ASSERT_EQ(all->code, wire::ProjectHistory);
    EXPECT_EQ(HeaderOf(*all, "Project"), "$/Website");
    EXPECT_EQ(all->GetHeader("File"), nullptr);
    auto rows = Rows(*all);
    ASSERT_GE(rows.size(), 3u);
    // Newest first: the label of the project itself, then the add below it.
    EXPECT_EQ(rows[0][0], "");
    EXPECT_EQ(rows[0][4], "Today");
    EXPECT_EQ(rows[0][6], "Labeled");
    EXPECT_EQ(rows[1][0], "$/Website/images/icon.png");
    EXPECT_EQ(rows[1][6], "Added");

    auto flat = client->Call(wire::GetProjectHistory, {{"Project", "$/Website"}});
    for (const auto& row : Rows(*flat)) EXPECT_EQ(row[0].find("$/"), std::string::npos);

    auto noFiles =
        client->Call(wire::GetProjectHistory,
                     {{"Project", "$/Website"}, {"Recursive", "yes"}, {"Ignore-Files", "yes"}});
    for (const auto& row : Rows(*noFiles))
        EXPECT_TRUE(row[6] == "Labeled" || row[6] == "Created") << row[0] << " " << row[6];

    const std::time_t now = std::time(nullptr);
    auto today = client->Call(wire::GetProjectHistory, {{"Project", "$/Website"},
                                                        {"Recursive", "yes"},
                                                        {"From-Date", Day(now)},
                                                        {"To-Date", Day(now)}});
    EXPECT_EQ(Rows(*today).size(), 2u);
    auto before = client->Call(
        wire::GetProjectHistory,
        {{"Project", "$/Website"}, {"Recursive", "yes"}, {"To-Date", Day(now - 24 * 3600)}});
    EXPECT_EQ(Rows(*before).size(), rows.size() - 2);
    for (const auto& row : Rows(*before)) EXPECT_NE(row[4], "Today");
}

TEST_F(Queries, StatusSearchFindsCheckOutsByUserWithoutRegardToCase) {
    auto alice = LoggedIn();
    ASSERT_EQ(
        alice->Call(wire::CheckOutFile, {{"Project", "$/Website"}, {"File", "style.css"}})->code,
        wire::FileLocked);
    auto bobs = alice->Call(wire::StatusSearch, {{"Project", "$/"},
                                                 {"Recursive", "yes"},
                                                 {"Search String", "BOB"},
                                                 {"Client-Cookie", "Search Files"}});
    ASSERT_EQ(bobs->code, wire::SearchResults);
    EXPECT_EQ(BodyLines(*bobs), (std::vector<std::string>{"util.c", "$/Library/src"}));
    EXPECT_EQ(HeaderOf(*bobs, "Client-Cookie"), "Search Files");
    auto anyone = alice->Call(wire::StatusSearch, {{"Project", "$/"}, {"Recursive", "yes"}});
    EXPECT_EQ(BodyLines(*anyone),
              (std::vector<std::string>{"util.c", "$/Library/src", "style.css", "$/Website"}));
    auto flat = alice->Call(wire::StatusSearch, {{"Project", "$/"}});
    EXPECT_EQ(BodyOf(*flat), "");
}

TEST_F(Queries, FilePropertiesListLinks) {
    auto client = LoggedIn();
    auto props = client->Call(wire::Interactive, {{"Project", "$/Docs"}, {"File", "license.txt"}});
    ASSERT_EQ(props->code, wire::Properties);
    EXPECT_EQ(HeaderOf(*props, "Type"), "Text");
    EXPECT_EQ(HeaderOf(*props, "Version"), "1");
    EXPECT_EQ(HeaderOf(*props, "Size"), "14");
    EXPECT_EQ(HeaderOf(*props, "Num-Checkouts"), "0");
    EXPECT_EQ(HeaderOf(*props, "Num-Links"), "2");
    EXPECT_EQ(BodyLines(*props), (std::vector<std::string>{"$/Library", "$/Docs"}));
    auto site = client->Call(wire::Interactive, {{"Project", "$/Website"}});
    EXPECT_EQ(HeaderOf(*site, "Num-Files"), "2");
    EXPECT_EQ(HeaderOf(*site, "Num-Projects"), "1");
    EXPECT_EQ(HeaderOf(*site, "Num-Deleted-Files"), "0");
    EXPECT_EQ(BodyOf(*site), "");
}

TEST_F(Queries, BugListNeedsItsOwnLoginThenResolvesWithFiles) {
    auto client = Connect();
    auto login = client->Login("alice", Server().Password());
    EXPECT_NE(login->GetHeader("Support-Bug-Tracking"), nullptr);
    EXPECT_EQ(client->Call(wire::GetMyOpenBugs, {})->code, wire::BugTrackingLoginRequired);
    // The client's resend carries the credentials and a "Content-Length" without a body.
    EXPECT_EQ(client
                  ->Call(wire::GetMyOpenBugs,
                         {{"Bug-Tracking-Username", "alice"}, {"Bug-Tracking-Password", "wrong"}})
                  ->code,
              wire::BugTrackingLoginRequired);
    auto bugs = client->Call(wire::GetMyOpenBugs, {{"Bug-Tracking-Username", "alice"},
                                                   {"Bug-Tracking-Password", Server().Password()},
                                                   {"Content-Length", "0"}});
    ASSERT_EQ(bugs->code, wire::BugList);
    std::vector<std::string> lines = BodyLines(*bugs);
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], "Greeting is cut off");
    EXPECT_EQ(lines[8], "(None)");
    EXPECT_EQ(lines[10], "alice");
    EXPECT_EQ(lines[15], "2");
    // The session keeps the bug-tracking login.
    EXPECT_EQ(client->Call(wire::GetMyOpenBugs, {})->code, wire::BugList);

    auto resolved = client->Call(wire::ResolveBugs,
                                 {{"Log", "fixed"},
                                  {"Resolve-Bugs", "yes"},
                                  {"Bug-IDs", " 1 ;, "},
                                  {"Num-Files", "1"},
                                  {"Use-Compression", "yes"}},
                                 "$/Website/index.html\r\n3\r\n");
    ASSERT_EQ(resolved->code, wire::Success);
    EXPECT_EQ(BodyLines(*client->Call(wire::GetMyOpenBugs, {})).size(), 15u);
    EXPECT_EQ(client->Call(wire::ResolveBugs, {{"Bug-IDs", "1,x"}, {"Num-Files", "0"}})->code,
              wire::OperationFailed);
    EXPECT_EQ(client->Call(wire::ResolveBugs, {{"Bug-IDs", "99"}, {"Num-Files", "0"}})->code,
              wire::OperationFailed);
    EXPECT_EQ(
        client->Call(wire::ResolveBugs, {{"Bug-IDs", "2"}, {"Num-Files", "2"}}, "a\r\n1\r\n")->code,
        wire::OperationFailed);

    // A database without bug tracking says so neither at login nor on the request.
    auto sandbox = Connect();
    EXPECT_EQ(sandbox->Login("alice", Server().Password(), "Test")->GetHeader(
                  "Support-Bug-Tracking"),
              nullptr);
    EXPECT_EQ(sandbox->Call(wire::GetMyOpenBugs, {})->code, wire::BugTrackingNotConfigured);
}

TEST_F(Queries, WebDeployCopiesTheSiteIntoItsFolder) {
    auto client = LoggedIn();
    auto list =
        client->Call(wire::GetFileList, {{"Project", "$/Website"}, {"Send-Checkout-Project", ""}});
    const std::string folder = HeaderOf(*list, "Deploy-Directory");
    EXPECT_EQ(folder, Server().Folder() + "/deploy/Website");
    ASSERT_EQ(client->Call(wire::WebDeploy, {{"Project", "$/Website"}, {"Read-only", "Yes"}})->code,
              wire::Success);
    std::ifstream page(folder + "/index.html", std::ios::binary);
    std::stringstream text;
    text << page.rdbuf();
    EXPECT_NE(text.str().find("<footer>2.0</footer>"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat((folder + "/images/logo.png").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0222, 0u);
    // Deploying again replaces the read-only copies.
    ASSERT_EQ(
        client->Call(wire::WebDeploy, {{"Project", "$/Website"}, {"File", "index.html"}})->code,
        wire::Success);
    ASSERT_EQ(stat((folder + "/index.html").c_str(), &info), 0);
    EXPECT_NE(info.st_mode & 0200, 0u);
    auto none = client->Call(wire::WebDeploy, {{"Project", "$/Docs"}});
    EXPECT_EQ(none->code, wire::OperationFailed);
    EXPECT_NE(BodyOf(*none).find("no deploy folder"), std::string::npos);
}

TEST_F(Queries, WebDeployChecksEveryTargetBeforeCopyingAny) {
    auto client = LoggedIn();
    // Three chains of seven 250-byte names, each added where a "Project" header can still
    // name it, then moved together below the site: its deepest file lies beyond PATH_MAX.
    const std::string name(250, 'd');
    auto chain = [&](const std::string& top) {
        std::string path = top;
        for (int i = 0; i < 7; ++i) path += "/" + name;
        return path;
    };
    for (const char* top : {"$/Website/p", "$/q", "$/r"})
        ASSERT_EQ(client->Call(wire::CreateProject, {{"Project", chain(top)}})->code,
                  wire::Success);
    ASSERT_EQ(
        client->Call(wire::AddFile, {{"Project", chain("$/r")}, {"File", "deep.txt"}}, "x")->code,
        wire::FileAdded);
    ASSERT_EQ(
        client->Call(wire::MoveProject, {{"Project", "$/r"}, {"MoveTo-Project", chain("$/q")}})
            ->code,
        wire::Success);
    ASSERT_EQ(client
                  ->Call(wire::MoveProject,
                         {{"Project", "$/q"}, {"MoveTo-Project", chain("$/Website/p")}})
                  ->code,
              wire::Success);

    auto refused = client->Call(wire::WebDeploy, {{"Project", "$/Website"}});
    EXPECT_EQ(refused->code, wire::OperationFailed);
    EXPECT_NE(BodyOf(*refused).find("path too long"), std::string::npos) << BodyOf(*refused);
    // The site's own files come first in the walk: none of them was copied.
    struct stat info {};
    EXPECT_NE(stat((Server().Folder() + "/deploy/Website/index.html").c_str(), &info), 0);
}

TEST_F(Queries, ChangedPasswordHoldsForTheNextLogin) {
    auto client = LoggedIn("bob");
    ASSERT_EQ(client->Call(wire::ChangePassword, {{"Password", "a new one"}})->code, wire::Success);
    EXPECT_EQ(Connect()->Login("bob", Server().Password())->code, wire::AuthorizationFailed);
    EXPECT_EQ(Connect()->Login("bob", "a new one")->code, wire::Success);
}

class MultiCheckout : public ServerE2E {
protected:
    std::vector<std::string> ServerArgs() const override { return {"--multi-checkout"}; }

    // alice checks the file out, then bob checks in his edit of it: alice's check-out now
    // starts from a version older than the latest. bob must hold the file already.
    void LeaveAliceBehind(const Headers& file, const std::string& bobsEdit) {
        m_alice = LoggedIn("alice");
        m_bob = LoggedIn("bob");
        ASSERT_EQ(m_alice->Call(wire::CheckOutFile, file)->code, wire::FileLocked);
        ASSERT_EQ(m_bob->Call(wire::CheckInFile, file, bobsEdit)->code, wire::CheckinComplete);
    }

    std::unique_ptr<WireTestClient> m_alice;
    std::unique_ptr<WireTestClient> m_bob;
};

TEST_F(MultiCheckout, PropertiesOfASharedFileListEachCheckOutAndEachLink) {
    auto alice = LoggedIn("alice");
    auto bob = LoggedIn("bob");
    ASSERT_EQ(alice
                  ->Call(wire::CheckOutFile,
                         {{"Project", "$/Docs"}, {"File", "license.txt"}, {"Log", "alice's edit"}})
                  ->code,
              wire::FileLocked);
    ASSERT_EQ(
        bob->Call(wire::CheckOutFile, {{"Project", "$/Library"}, {"File", "license.txt"}})->code,
        wire::FileLocked);

    auto props = bob->Call(wire::Interactive, {{"Project", "$/Library"}, {"File", "license.txt"}});
    ASSERT_EQ(props->code, wire::Properties);
    EXPECT_EQ(HeaderOf(*props, "Num-Checkouts"), "2");
    EXPECT_EQ(HeaderOf(*props, "Num-Links"), "2");
    std::vector<std::string> lines = BodyLines(*props);
    ASSERT_EQ(lines.size(), 12u);
    // Per check-out: user, version, date, project, comment (an empty one as a single blank).
    EXPECT_EQ(lines[0], "alice");
    EXPECT_EQ(lines[1], "1");
    EXPECT_EQ(lines[2].size(), 16u);
    EXPECT_EQ(lines[3], "$/Docs");
    EXPECT_EQ(lines[4], "alice's edit");
    EXPECT_EQ(lines[5], "bob");
    EXPECT_EQ(lines[8], "$/Library");
    EXPECT_EQ(lines[9], " ");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 10, lines.end()),
              (std::vector<std::string>{"$/Library", "$/Docs"}));
}

// bob's edit of util.c's first line (version 2 of the demo, which he has checked out).
const std::string kUtilBobs =
    "/* helpers, by bob */\r\nint add(int a, int b)\r\n{\r\n    return a + b;\r\n}\r\n";

const Headers kUtil{{"Project", "$/Library/src"}, {"File", "util.c"}};

TEST_F(MultiCheckout, StaleBaseIsMergedAndTheMergedFileComesBack) {
    LeaveAliceBehind(kUtil, kUtilBobs);

    // Alice works with Unix line ends: her upload and the merged file she gets back use them.
    Headers unix = kUtil;
    unix.emplace_back("Unix-EOL-Marker", "yes");
    auto merged = m_alice->Call(wire::CheckInFile, unix,
                                "/* helpers */\nint add(int a, int b)\n{\n    return a + b;\n}\n"
                                "int sub(int a, int b);\n");
    ASSERT_EQ(merged->code, wire::CheckinComplete);
    EXPECT_EQ(HeaderOf(*merged, "Version"), "4");
    const std::string both =
        "/* helpers, by bob */\nint add(int a, int b)\n{\n    return a + b;\n}\n"
        "int sub(int a, int b);\n";
    EXPECT_EQ(HeaderOf(*merged, "Content-Length"), std::to_string(both.size()));
    EXPECT_EQ(BodyOf(*merged), both);
    EXPECT_EQ(BodyOf(*m_bob->Call(wire::GetFile, unix)), both);
}

TEST_F(MultiCheckout, ConflictGets419WithTheLatestThenTheResendReplacesIt) {
    LeaveAliceBehind(kUtil, kUtilBobs);
    const std::string alices =
        "/* helpers, by alice */\r\nint add(int a, int b)\r\n{\r\n    return a + b;\r\n}\r\n";
    auto refused = m_alice->Call(wire::CheckInFile, kUtil, alices);
    ASSERT_EQ(refused->code, wire::CheckinMergeFailed);
    EXPECT_EQ(HeaderOf(*refused, "Project"), "$/Library/src");
    EXPECT_EQ(HeaderOf(*refused, "File"), "util.c");
    EXPECT_EQ(HeaderOf(*refused, "Version"), "3");
    EXPECT_EQ(BodyOf(*m_alice->Call(wire::GetFile, kUtil)), kUtilBobs);

    // The clients resend once, warning that this replaces the latest version.
    auto resent = m_alice->Call(wire::CheckInFile, kUtil, alices);
    ASSERT_EQ(resent->code, wire::CheckinComplete);
    EXPECT_EQ(HeaderOf(*resent, "Version"), "4");
    EXPECT_EQ(resent->GetHeader("Content-Length"), nullptr);
    EXPECT_EQ(BodyOf(*m_bob->Call(wire::GetFile, kUtil)), alices);
}

TEST_F(MultiCheckout, BinaryFileWithAStaleBaseIsNeverMerged) {
    const Headers logo{{"Project", "$/Website/images"}, {"File", "logo.png"}};
    ASSERT_EQ(LoggedIn("bob")->Call(wire::CheckOutFile, logo)->code, wire::FileLocked);
    LeaveAliceBehind(logo, std::string("bob\0", 4));
    EXPECT_EQ(m_alice->Call(wire::CheckInFile, logo, std::string("alice\0", 6))->code,
              wire::CheckinMergeFailed);
}

}  // namespace
}  // namespace tvnserver
