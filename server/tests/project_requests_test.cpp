// Project requests end to end: the tree, creating, labelling, deleting and renaming.
#include "server_e2e.h"

namespace tvnserver {
namespace {

class ProjectRequests : public ServerE2E {};

TEST_F(ProjectRequests, ProjectTreeIsPreOrderWithClosingEmptyLines) {
    auto client = LoggedIn();
    auto tree = client->Call(101, {{"Project", "$/"}, {"Client-Cookie", "New Project"}});
    ASSERT_EQ(tree->code, 201);
    EXPECT_EQ(HeaderOf(*tree, "Client-Cookie"), "New Project");
    EXPECT_EQ(BodyOf(*tree),
              "$/\r\nDocs\r\n\r\nLibrary\r\nsrc\r\n\r\n\r\nWebsite\r\nimages\r\n\r\n\r\n\r\n");
    auto below = client->Call(101, {{"Project", "$/Library"}, {"Client-Cookie", "Update Project"}});
    EXPECT_EQ(BodyOf(*below), "Library\r\nsrc\r\n\r\n\r\n");
    EXPECT_EQ(client->Call(101, {{"Project", "$/Nowhere"}})->code, 401);
}

TEST_F(ProjectRequests, CreateProjectMakesMissingParentsAndRefusesTakenNames) {
    auto client = LoggedIn();
    EXPECT_EQ(client->Call(103, {{"Project", "$//New/Deep"}, {"Log", "made"}})->code, 300);
    EXPECT_EQ(client->Call(103, {{"Project", "$/new/deep"}})->code, 409);
    // A file already has the name.
    EXPECT_EQ(client->Call(103, {{"Project", "$/Docs/guide.txt"}})->code, 409);
    auto tree = client->Call(101, {{"Project", "$/New"}});
    EXPECT_EQ(BodyOf(*tree), "New\r\nDeep\r\n\r\n\r\n");
}

TEST_F(ProjectRequests, FileLabelRaisesTheVersionByOneProjectLabelChangesNone) {
    auto client = LoggedIn();
    Headers style{{"Project", "$/Website"}, {"File", "style.css"}};
    auto before = client->Call(105, style);
    Headers label = style;
    label.emplace_back("Label", "v1");
    label.emplace_back("Log", "why");
    ASSERT_EQ(client->Call(109, label)->code, 300);
    auto after = client->Call(105, style);
    EXPECT_EQ(HeaderOf(*after, "Version"), "2");
    EXPECT_EQ(BodyOf(*after), BodyOf(*before));
    auto history = client->Call(108, style);
    std::vector<std::string> rows = BodyLines(*history);
    ASSERT_GE(rows.size(), 7u);
    EXPECT_EQ(rows[4], "v1");
    EXPECT_EQ(rows[5], "why");
    EXPECT_EQ(rows[6], "Labeled");

    ASSERT_EQ(client->Call(109, {{"Project", "$/Website"}, {"Label", "Beta"}})->code, 300);
    EXPECT_EQ(HeaderOf(*client->Call(105, style), "Version"), "2");

    for (const std::string& bad : {std::string(), std::string(32, 'x')})
        EXPECT_EQ(client->Call(109, {{"Project", "$/Website"}, {"Label", bad}})->code, 405);
}

TEST_F(ProjectRequests, DeleteHidesAndPermanentDeleteDestroys) {
    auto client = LoggedIn();
    ASSERT_EQ(client->Call(113, {{"Project", "$/Website"}, {"File", "style.css"},
                                 {"Permanent", "No"}})->code, 300);
    ASSERT_EQ(client->Call(113, {{"Project", "$/Website"}, {"File", "index.html"},
                                 {"Permanent", "YES"}})->code, 300);
    auto list = client->Call(102, {{"Project", "$/Website"}});
    EXPECT_EQ(BodyOf(*list), "");
    // The permanently deleted name is free again at once.
    EXPECT_EQ(client->Call(104, {{"Project", "$/Website"}, {"File", "index.html"}}, "x")->code,
              303);
    ASSERT_EQ(client->Call(113, {{"Project", "$/Library"}, {"Permanent", "No"}})->code, 300);
    EXPECT_EQ(client->Call(102, {{"Project", "$/Library/src"}})->code, 401);
    EXPECT_EQ(client->Call(113, {{"Project", "$/"}})->code, 400);
}

TEST_F(ProjectRequests, RenameFilesAndProjects) {
    auto client = LoggedIn();
    ASSERT_EQ(client->Call(114, {{"Project", "$/Website"}, {"File", "style.css"},
                                 {"Name", "site.css"}})->code, 300);
    EXPECT_EQ(client->Call(105, {{"Project", "$/Website"}, {"File", "site.css"}})->code, 203);
    EXPECT_EQ(client->Call(114, {{"Project", "$/Website"}, {"File", "site.css"},
                                 {"Name", "INDEX.html"}})->code, 409);
    ASSERT_EQ(client->Call(114, {{"Project", "$/Docs"}, {"Name", "Manuals"}})->code, 300);
    EXPECT_EQ(client->Call(102, {{"Project", "$/Manuals"}})->code, 202);
    EXPECT_EQ(client->Call(114, {{"Project", "$/Manuals"}, {"Name", "Website"}})->code, 409);
    EXPECT_EQ(client->Call(114, {{"Project", "$/Manuals"}, {"Name", "a/b"}})->code, 400);
}

}  // namespace
}  // namespace tvnserver
