// Very deep project trees: they are listed, their history is answered and they are deleted,
// and no change may make a tree deeper than the configured limit.
#include <algorithm>

#include "server_e2e.h"

namespace tvnserver {
namespace {

// "$/" followed by `count` times `name`, nested.
std::string Chain(const std::string& name, int count) {
    std::string path = "$";
    for (int i = 0; i < count; ++i) path += "/" + name;
    return path;
}

class DeepTrees : public ServerE2E {};

TEST_F(DeepTrees, FifteenHundredLevelsAreListedAnsweredAndDeleted) {
    auto client = LoggedIn();
    // A "Project" header holds at most about a thousand levels: two chains of 750, one
    // moved below the other, make the 1500.
    ASSERT_EQ(client->Call(wire::CreateProject, {{"Project", Chain("a", 750)}})->code,
              wire::Success);
    ASSERT_EQ(client->Call(wire::CreateProject, {{"Project", Chain("b", 750)}})->code,
              wire::Success);
    ASSERT_EQ(
        client
            ->Call(wire::AddFile, {{"Project", Chain("b", 750)}, {"File", "leaf.txt"}}, "deep\r\n")
            ->code,
        wire::FileAdded);
    ASSERT_EQ(
        client->Call(wire::MoveProject, {{"Project", "$/b"}, {"MoveTo-Project", Chain("a", 750)}})
            ->code,
        wire::Success);

    auto tree = client->Call(wire::GetProjectTree, {{"Project", "$/"}});
    ASSERT_EQ(tree->code, wire::ProjectTree);
    std::vector<std::string> lines = BodyLines(*tree);
    // The chain sorts among the demo projects: 1500 names, then the 1500 lines closing them.
    size_t a = std::find(lines.begin(), lines.end(), "a") - lines.begin();
    ASSERT_LT(a + 1500, lines.size());
    for (size_t i = 0; i < 1500; ++i) ASSERT_EQ(lines[a + i], i < 750 ? "a" : "b") << i;
    for (size_t i = 1500; i < 3000; ++i) ASSERT_EQ(lines[a + i], "") << i;

    // Every event below the top names its place by the full path as it is now.
    auto history = client->Call(wire::GetProjectHistory, {{"Project", "$/"}, {"Recursive", ""}});
    ASSERT_EQ(history->code, wire::ProjectHistory);
    const std::string deepest = Chain("a", 750) + Chain("b", 750).substr(1);
    EXPECT_NE(BodyOf(*history).find(deepest + "\r\n"), std::string::npos);
    EXPECT_NE(BodyOf(*history).find(deepest + "/leaf.txt\r\n"), std::string::npos);

    ASSERT_EQ(client->Call(wire::Delete, {{"Project", "$/a"}, {"Permanent", "Yes"}})->code,
              wire::Success);
    EXPECT_EQ(client->Call(wire::GetProjectTree, {{"Project", "$/a"}})->code,
              wire::NoSuchFileOrProject);
    auto after = client->Call(wire::GetProjectTree, {{"Project", "$/"}});
    EXPECT_EQ(BodyOf(*after),
              "$/\r\nDocs\r\n\r\nLibrary\r\nsrc\r\n\r\n\r\nWebsite\r\nimages\r\n\r\n\r\n\r\n");
}

class DepthLimit : public ServerE2E {
    std::vector<std::string> ServerArgs() const override { return {"--max-project-depth", "3"}; }
};

TEST_F(DepthLimit, CreateMoveAndShareRefuseToGoDeeper) {
    auto client = LoggedIn();
    ASSERT_EQ(client->Call(wire::CreateProject, {{"Project", "$/x/y/z"}})->code, wire::Success);
    ASSERT_EQ(client->Call(wire::CreateProject, {{"Project", "$/m/n"}})->code, wire::Success);
    struct Case {
        const char* what;
        int code;
        Headers headers;
    } cases[] = {
        {"create", wire::CreateProject, {{"Project", "$/x/y/z/w"}}},
        {"move", wire::MoveProject, {{"Project", "$/m"}, {"MoveTo-Project", "$/x/y"}}},
        {"recursive share",
         wire::ShareProject,
         {{"Project", "$/m"}, {"File", ""}, {"Share-Project", "$/x/y"}, {"Recursive", "yes"}}},
    };
    for (const Case& c : cases) {
        auto refused = client->Sequence(c.code, c.headers);
        ASSERT_EQ(refused.size(), 1u) << c.what;
        EXPECT_EQ(refused[0]->code, wire::OperationFailed) << c.what;
        EXPECT_EQ(BodyOf(*refused[0]), "The project tree would be deeper than 3 levels") << c.what;
    }
    // A deleted sub-project counts: recovered, it would be too deep.
    ASSERT_EQ(client->Call(wire::Delete, {{"Project", "$/m/n"}, {"Permanent", "No"}})->code,
              wire::Success);
    EXPECT_EQ(
        client->Call(wire::MoveProject, {{"Project", "$/m"}, {"MoveTo-Project", "$/x/y"}})->code,
        wire::OperationFailed);
    // Up to the limit is fine.
    auto shared = client->Sequence(wire::ShareProject,
                                   {{"Project", "$/m"}, {"File", ""}, {"Share-Project", "$/x/y"}});
    EXPECT_EQ(shared.back()->code, wire::Success);
    auto tree = client->Call(wire::GetProjectTree, {{"Project", "$/x"}});
    EXPECT_EQ(BodyOf(*tree), "x\r\ny\r\nm\r\n\r\nz\r\n\r\n\r\n\r\n");
}

}  // namespace
}  // namespace tvnserver
