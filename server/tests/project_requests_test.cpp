// Project requests end to end: the tree, creating, labelling, deleting and renaming.
#include "server_e2e.h"

namespace tvnserver {
namespace {

class ProjectRequests : public ServerE2E {};

TEST_F(ProjectRequests, ProjectTreeIsPreOrderWithClosingEmptyLines) {
    auto client = LoggedIn();
    auto tree =
        client->Call(wire::GetProjectTree, {{"Project", "$/"}, {"Client-Cookie", "New Project"}});
    ASSERT_EQ(tree->code, wire::ProjectTree);
    EXPECT_EQ(HeaderOf(*tree, "Client-Cookie"), "New Project");
    EXPECT_EQ(BodyOf(*tree),
              "$/\r\nDocs\r\n\r\nLibrary\r\nsrc\r\n\r\n\r\nWebsite\r\nimages\r\n\r\n\r\n\r\n");
    auto below = client->Call(wire::GetProjectTree,
                              {{"Project", "$/Library"}, {"Client-Cookie", "Update Project"}});
    EXPECT_EQ(BodyOf(*below), "Library\r\nsrc\r\n\r\n\r\n");
    EXPECT_EQ(client->Call(wire::GetProjectTree, {{"Project", "$/Nowhere"}})->code,
              wire::NoSuchFileOrProject);
}

TEST_F(ProjectRequests, CreateProjectMakesMissingParentsAndRefusesTakenNames) {
    auto client = LoggedIn();
    EXPECT_EQ(
        client->Call(wire::CreateProject, {{"Project", "$//New/Deep"}, {"Log", "made"}})->code,
        wire::Success);
    EXPECT_EQ(client->Call(wire::CreateProject, {{"Project", "$/new/deep"}})->code,
              wire::FileOrProjectAlreadyExists);
    // A file already has the name.
    EXPECT_EQ(client->Call(wire::CreateProject, {{"Project", "$/Docs/guide.txt"}})->code,
              wire::FileOrProjectAlreadyExists);
    auto tree = client->Call(wire::GetProjectTree, {{"Project", "$/New"}});
    EXPECT_EQ(BodyOf(*tree), "New\r\nDeep\r\n\r\n\r\n");
}

TEST_F(ProjectRequests, FileLabelRaisesTheVersionByOneProjectLabelChangesNone) {
    auto client = LoggedIn();
    Headers style{{"Project", "$/Website"}, {"File", "style.css"}};
    auto before = client->Call(wire::GetFile, style);
    Headers label = style;
    label.emplace_back("Label", "v1");
    label.emplace_back("Log", "why");
    ASSERT_EQ(client->Call(wire::AddLabel, label)->code, wire::Success);
    auto after = client->Call(wire::GetFile, style);
    EXPECT_EQ(HeaderOf(*after, "Version"), "2");
    EXPECT_EQ(BodyOf(*after), BodyOf(*before));
    auto history = client->Call(wire::GetFileHistory, style);
    std::vector<std::string> rows = BodyLines(*history);
    ASSERT_GE(rows.size(), 7u);
    EXPECT_EQ(rows[4], "v1");
    EXPECT_EQ(rows[5], "why");
    EXPECT_EQ(rows[6], "Labeled");

    ASSERT_EQ(client->Call(wire::AddLabel, {{"Project", "$/Website"}, {"Label", "Beta"}})->code,
              wire::Success);
    EXPECT_EQ(HeaderOf(*client->Call(wire::GetFile, style), "Version"), "2");

    for (const std::string& bad : {std::string(), std::string(32, 'x')})
        EXPECT_EQ(client->Call(wire::AddLabel, {{"Project", "$/Website"}, {"Label", bad}})->code,
                  wire::InvalidLabel);
}

TEST_F(ProjectRequests, CheckInRightAfterAProjectLabelIsNotLabelled) {
    auto client = LoggedIn();
    const Headers style{{"Project", "$/Website"}, {"File", "style.css"}};
    ASSERT_EQ(client->Call(wire::CheckOutFile, style)->code, wire::FileLocked);
    const std::string labelled = BodyOf(*client->Call(wire::GetFile, style));
    const std::string version = HeaderOf(*client->Call(wire::GetFile, style), "Version");
    // Label and check-in within milliseconds, so in the same second of the version dates.
    ASSERT_EQ(client->Call(wire::AddLabel, {{"Project", "$/Website"}, {"Label", "Now"}})->code,
              wire::Success);
    ASSERT_EQ(client->Call(wire::CheckInFile, style, "after the label\r\n")->code,
              wire::CheckinComplete);

    Headers byLabel = style;
    byLabel.emplace_back("Label", "now");
    auto got = client->Call(wire::GetFile, byLabel);
    ASSERT_EQ(got->code, wire::File);
    EXPECT_EQ(HeaderOf(*got, "Version"), version);
    EXPECT_EQ(BodyOf(*got), labelled);
    auto project = client->Sequence(wire::GetProject, {{"Project", "$/Website"}, {"Label", "Now"}});
    ASSERT_FALSE(project.empty());
    for (const auto& reply : project) {
        if (HeaderOf(*reply, "File") == "style.css") {
            EXPECT_EQ(HeaderOf(*reply, "Version"), version);
        }
    }
    // The history lists the check-in above the label.
    std::string history =
        BodyOf(*client->Call(wire::GetProjectHistory, {{"Project", "$/Website"}}));
    EXPECT_LT(history.find("Checked in"), history.find("Labeled"));
}

TEST_F(ProjectRequests, NamesLongerThanTheFileSystemTakesAreRefused) {
    auto client = LoggedIn();
    const std::string longest(255, 'n');
    const std::string tooLong(256, 'n');
    struct Case {
        const char* what;
        int code;
        Headers headers;
    } cases[] = {
        {"add", wire::AddFile, {{"Project", "$/Docs"}, {"File", tooLong}}},
        {"create", wire::CreateProject, {{"Project", "$/Docs/" + tooLong}}},
        {"rename", wire::Rename, {{"Project", "$/Docs"}, {"File", "guide.txt"}, {"Name", tooLong}}},
        {"share",
         wire::ShareProject,
         {{"Project", "$/Library"},
          {"File", ""},
          {"Share-Project", "$/Docs"},
          {"New Project Name", tooLong}}},
    };
    for (const Case& c : cases) {
        auto refused = client->Sequence(c.code, c.headers);
        ASSERT_EQ(refused.size(), 1u) << c.what;
        EXPECT_EQ(refused[0]->code, wire::OperationFailed) << c.what;
        EXPECT_NE(BodyOf(*refused[0]).find("longer than 255 bytes"), std::string::npos) << c.what;
    }
    EXPECT_EQ(client->Call(wire::AddFile, {{"Project", "$/Docs"}, {"File", longest}}, "x")->code,
              wire::FileAdded);
    EXPECT_EQ(client->Call(wire::CreateProject, {{"Project", "$/Docs/" + tooLong.substr(1)}})->code,
              wire::FileOrProjectAlreadyExists);
}

TEST_F(ProjectRequests, DeleteHidesAndPermanentDeleteDestroys) {
    auto client = LoggedIn();
    ASSERT_EQ(client
                  ->Call(wire::Delete,
                         {{"Project", "$/Website"}, {"File", "style.css"}, {"Permanent", "No"}})
                  ->code,
              wire::Success);
    ASSERT_EQ(client
                  ->Call(wire::Delete,
                         {{"Project", "$/Website"}, {"File", "index.html"}, {"Permanent", "YES"}})
                  ->code,
              wire::Success);
    auto list = client->Call(wire::GetFileList, {{"Project", "$/Website"}});
    EXPECT_EQ(BodyOf(*list), "");
    // The permanently deleted name is free again at once.
    EXPECT_EQ(
        client->Call(wire::AddFile, {{"Project", "$/Website"}, {"File", "index.html"}}, "x")->code,
        wire::FileAdded);
    ASSERT_EQ(client->Call(wire::Delete, {{"Project", "$/Library"}, {"Permanent", "No"}})->code,
              wire::Success);
    EXPECT_EQ(client->Call(wire::GetFileList, {{"Project", "$/Library/src"}})->code,
              wire::NoSuchFileOrProject);
    EXPECT_EQ(client->Call(wire::Delete, {{"Project", "$/"}})->code, wire::OperationFailed);
}

TEST_F(ProjectRequests, RenameFilesAndProjects) {
    auto client = LoggedIn();
    ASSERT_EQ(client
                  ->Call(wire::Rename,
                         {{"Project", "$/Website"}, {"File", "style.css"}, {"Name", "site.css"}})
                  ->code,
              wire::Success);
    EXPECT_EQ(client->Call(wire::GetFile, {{"Project", "$/Website"}, {"File", "site.css"}})->code,
              wire::File);
    EXPECT_EQ(client
                  ->Call(wire::Rename,
                         {{"Project", "$/Website"}, {"File", "site.css"}, {"Name", "INDEX.html"}})
                  ->code,
              wire::FileOrProjectAlreadyExists);
    ASSERT_EQ(client->Call(wire::Rename, {{"Project", "$/Docs"}, {"Name", "Manuals"}})->code,
              wire::Success);
    EXPECT_EQ(client->Call(wire::GetFileList, {{"Project", "$/Manuals"}})->code, wire::FileList);
    EXPECT_EQ(client->Call(wire::Rename, {{"Project", "$/Manuals"}, {"Name", "Website"}})->code,
              wire::FileOrProjectAlreadyExists);
    EXPECT_EQ(client->Call(wire::Rename, {{"Project", "$/Manuals"}, {"Name", "a/b"}})->code,
              wire::OperationFailed);
}

}  // namespace
}  // namespace tvnserver
