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
