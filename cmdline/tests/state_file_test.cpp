// The state tree, its files under the home folder and the reply bodies merged into it.
#include "console_time.h"
#include "state_file.h"
#include "state_tree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

class StateFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = fs::path(std::getenv("TMPDIR")) /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(home);
    }
    fs::path home;
};

TEST(ServerFolder, Names)
{
    struct { const char* host; const char* folder; } cases[] = {
        {"192.168.1.5", "192168001005"}, {"10.1.20.3", "010001020003"},
        {"1.2.3.4.5", "001002003004"},   {"build.example.org", "build"},
        {"12345.1.1.1", "12345"},        {"localhost", "localhost"},
        {".hidden.x", ".hidden"},
    };
    for (auto& c : cases)
        EXPECT_EQ(server_folder_name(c.host), c.folder) << c.host;
}

TEST_F(StateFiles, IndexNumbersDatabasesAndMatchesAnyCase)
{
    const auto first = locate_state_file(home.string(), "build.example.org", "Main");
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, (home / "servers/build/database1.tvn").string());
    EXPECT_EQ(locate_state_file(home.string(), "build", "main"), first);
    EXPECT_EQ(*locate_state_file(home.string(), "build", "Test"),
              (home / "servers/build/database2.tvn").string());
    EXPECT_EQ(read_file(home / "servers/build/index.tvn"),
              "Main\r\ndatabase1.tvn\r\nTest\r\ndatabase2.tvn\r\n");

    // The next number is above every one in use, also when the pairs are not in order: one
    // more than the last pair's would be database4 here, which C already has.
    write_file(home / "servers/build/index.tvn",
               "A\r\ndatabase7.tvn\r\nC\r\ndatabase4.tvn\r\nD\r\ndatabase3.tvn\r\n");
    EXPECT_EQ(*locate_state_file(home.string(), "build", "B"),
              (home / "servers/build/database8.tvn").string());
}

TEST_F(StateFiles, IndexEntryThatEscapesTheFolderIsNotUsed)
{
    fs::create_directories(home / "servers/h");
    write_file(home / "servers/h/index.tvn", "Main\r\n../../../evil\r\n");
    EXPECT_FALSE(locate_state_file(home.string(), "h", "Main").has_value());
}

TEST_F(StateFiles, GoldenBytesRoundTrip)
{
    auto root = new_root();
    project_node* a = find_project(*root, "$/a/b");  // creates a, finds no b
    ASSERT_EQ(a, nullptr);
    project_node& pa = *find_project(*root, "$/a");
    pa.workdir = "/w/a";
    project_node& both = *add_subproject(pa, "both");
    both.cloak = true;
    both.deploy = true;
    file_entry& known = find_or_add_file(pa, "x.c");
    known.local_version = 3;
    known.local_time = 1700000000;
    find_or_add_file(pa, "new.c");  // version -1, time 0
    add_subproject(*root, "c");

    const std::string golden =
        "$$$Version 3.0$$$\r\n$/\r\n"
        "$/\r\n\r\n"
        "a\r\n/w/a\r\n"
        "$$$$$both\r\n\r\n\r\n\r\n"
        "\r\n"
        "x.c\r\n3\r\n1700000000\r\n0\r\n"
        "new.c\r\n\r\n\r\n0\r\n"
        "\r\n"
        "c\r\n\r\n\r\n\r\n"
        "\r\n"
        "\r\n";
    EXPECT_EQ(serialise_state(*root), golden);

    auto back = parse_state(golden);
    ASSERT_TRUE(back);
    EXPECT_EQ(serialise_state(*back), golden);
    project_node* read_both = find_project(*back, "$/a/both");
    ASSERT_NE(read_both, nullptr);
    EXPECT_TRUE(read_both->cloak);
    EXPECT_TRUE(read_both->deploy);
    EXPECT_EQ(find_project(*back, "$/a")->files[0]->local_version, 3);
}

TEST(StateMarks, RootAndProjectMarksAreCountedNotStripped)
{
    struct { const char* root_line; bool deploy; bool cloak; } roots[] = {
        {"$/", false, false},
        {"$$$/", false, true},  // stripping "$$$" first would make this a deployed root
        {"$$$$/", true, false},
        {"$$$$$$/", true, true},
    };
    for (const auto& r : roots) {
        const std::string text = std::string("$$$Version 3.0$$$\r\n$/\r\n") + r.root_line +
                                 "\r\n\r\n\r\n\r\n";
        const auto root = parse_state(text);
        ASSERT_TRUE(root) << r.root_line;
        EXPECT_EQ(root->deploy, r.deploy) << r.root_line;
        EXPECT_EQ(root->cloak, r.cloak) << r.root_line;
        EXPECT_EQ(serialise_state(*root), text) << r.root_line;
    }
}

TEST(StateMarks, OddLinesKeepTheRestOfTheFile)
{
    // A dollar prefix that is no mark stays part of the name; number lines may carry blanks,
    // and one that holds no number leaves only that value unknown.
    const std::string text =
        "$$$Version 3.0$$$\r\n$/\r\n$/\r\n\r\n"
        "$odd\r\n\r\n\r\n\r\n"
        "$$$$four\r\n\r\n\r\n\r\n"
        "\r\n"
        "a.c\r\n 3\r\n1700000000 \r\n0\r\n"
        "b.c\r\nseven\r\n12\r\n0\r\n"
        "c.c\r\n5\r\n\r\n0\r\n"
        "\r\n";
    const auto root = parse_state(text);
    ASSERT_TRUE(root);
    ASSERT_EQ(root->subprojects.size(), 2u);
    EXPECT_EQ(root->subprojects[0]->name, "$odd");
    EXPECT_FALSE(root->subprojects[0]->deploy || root->subprojects[0]->cloak);
    EXPECT_EQ(root->subprojects[1]->name, "$four");
    EXPECT_TRUE(root->subprojects[1]->deploy);
    ASSERT_EQ(root->files.size(), 3u);
    EXPECT_EQ(root->files[0]->local_version, 3);
    EXPECT_EQ(root->files[0]->local_time, 1700000000);
    EXPECT_EQ(root->files[1]->local_version, -1);
    EXPECT_EQ(root->files[1]->local_time, 12);
    EXPECT_EQ(root->files[2]->local_version, 5);
}

TEST(StateMarks, NamesThatAreNoPathComponentAreNotWritten)
{
    auto root = new_root();
    find_or_add_file(*root, "line\r\nend");
    find_or_add_file(*root, "kept.c");
    add_subproject(*root, "..");
    EXPECT_EQ(serialise_state(*root),
              "$$$Version 3.0$$$\r\n$/\r\n$/\r\n\r\n\r\nkept.c\r\n\r\n\r\n0\r\n\r\n");
}

TEST_F(StateFiles, TimesBeyondThirtyTwoBitsKeepTheLowBitsSigned)
{
    auto root = new_root();
    find_or_add_file(*root, "f").local_time = 0x100000000LL + 5;
    find_or_add_file(*root, "g").local_time = 0xFFFFFFFFLL;
    const std::string text = serialise_state(*root);
    EXPECT_NE(text.find("f\r\n\r\n5\r\n0\r\n"), std::string::npos);
    EXPECT_NE(text.find("g\r\n\r\n-1\r\n0\r\n"), std::string::npos);
    EXPECT_EQ(parse_state(text)->files[1]->local_time, -1);
}

TEST_F(StateFiles, DamagedOrTruncatedFileGivesNoTree)
{
    const std::string good = "$$$Version 3.0$$$\r\n$/\r\n$/\r\n\r\na\r\n\r\n\r\n\r\n\r\n\r\n";
    ASSERT_TRUE(parse_state(good));
    for (std::size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_FALSE(parse_state(good.substr(0, cut))) << cut;
}

TEST_F(StateFiles, LoadSaveAndNewFiles)
{
    loaded_state first = load_state(home.string(), "srv", "Main");
    ASSERT_TRUE(first.path);
    EXPECT_TRUE(first.is_new);
    EXPECT_FALSE(first.tree);
    EXPECT_TRUE(fs::exists(*first.path));

    auto root = new_root();
    find_or_add_file(*root, "r.txt").local_version = 1;
    ASSERT_EQ(save_state(*root, *first.path), 0);

    loaded_state second = load_state(home.string(), "srv", "MAIN");
    EXPECT_FALSE(second.is_new);
    ASSERT_TRUE(second.tree);
    EXPECT_EQ(second.tree->files.at(0)->name, "r.txt");
    // No temporary files are left beside the state.
    EXPECT_EQ(std::distance(fs::directory_iterator(home / "servers/srv"), fs::directory_iterator()), 2);
}

TEST_F(StateFiles, DamagedFileStartsAfreshLikeANewOne)
{
    const std::string path = *load_state(home.string(), "srv", "Main").path;
    write_file(path, "$$$Version 3.0$$$\r\n$/\r\n$/\r\n");
    loaded_state damaged = load_state(home.string(), "srv", "Main");
    EXPECT_FALSE(damaged.tree);
    EXPECT_TRUE(damaged.is_new);
    EXPECT_EQ(damaged.path, path);
}

TEST_F(StateFiles, OlderFileIsConvertedOnceAndRemovedAfterwards)
{
    fs::create_directories(home);
    const int64_t t = 1600000000;
    // The oldest files carry one extra line before the root line of the older format.
    write_file(home / "srv.tvn",
               "dropped\r\n$/\r\n$/\r\n\r\n\r\nf.c\r\n2\r\n" + std::to_string(t) + "\r\n0\r\n\r\n");
    loaded_state state = load_state(home.string(), "srv", "Main");
    ASSERT_TRUE(state.tree);
    EXPECT_FALSE(fs::exists(home / "srv.tvn"));
    EXPECT_EQ(state.tree->files.at(0)->local_time, utc_fields_as_local(t));
    ASSERT_EQ(save_state(*state.tree, *state.path), 0);
    EXPECT_EQ(read_file(*state.path).substr(0, 19), "$$$Version 3.0$$$\r\n");
    // Read again in the current format, the time is not converted a second time.
    EXPECT_EQ(load_state(home.string(), "srv", "Main").tree->files.at(0)->local_time,
              utc_fields_as_local(t));
}

TEST(StateTree, ProjectTreeBodyMergesAndKeepsUnlisted)
{
    auto root = new_root();
    add_subproject(*root, "kept");
    merge_project_tree("$/\r\na\r\nb\r\n\r\n\r\nC\r\n\r\n\r\n", *root);
    ASSERT_EQ(root->subprojects.size(), 3u);
    EXPECT_EQ(root->subprojects[0]->name, "kept");
    EXPECT_FALSE(root->subprojects[0]->listed);
    EXPECT_TRUE(find_project(*root, "$/a/b")->listed);
    EXPECT_NE(find_project(*root, "$/c"), nullptr);
    merge_project_tree("$/\r\nA\r\n\r\n\r\n", *root);
    EXPECT_EQ(root->subprojects.size(), 3u);
}

TEST(StateTree, ListedProjectIsAddedWithItsParents)
{
    auto root = new_root();
    project_node* deep = find_or_add_project(*root, "$/a/b");
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep, find_project(*root, "$/a/b"));
    EXPECT_EQ(find_or_add_project(*root, "$/c")->parent, root.get());
    EXPECT_EQ(find_or_add_project(*root, "$/"), root.get());
    // An empty name would end a sub-project list in the state file; such paths add nothing.
    for (const char* bad : {"$/a/", "$/a//d", "x/y", "/y", ""})
        EXPECT_EQ(find_or_add_project(*root, bad), nullptr) << bad;
    ASSERT_EQ(root->subprojects.size(), 2u);
    EXPECT_EQ(root->subprojects[0]->subprojects.size(), 1u);
    auto back = parse_state(serialise_state(*root));
    ASSERT_TRUE(back);
    EXPECT_EQ(serialise_state(*back), serialise_state(*root));
}

TEST(StateTree, FileListBodyUpdatesEntries)
{
    auto root = new_root();
    const std::string body = "a.c\r\n4\r\n-1\r\n01/02/2024 10:30\r\nbob\r\n"
                             "b.c\r\n1\r\n-1\r\n01/03/2024 11:00\r\n\r\n"
                             "partial\r\n2\r\n";
    EXPECT_TRUE(merge_file_list(*root, body));
    ASSERT_EQ(root->files.size(), 2u);
    EXPECT_EQ(root->files[0]->listed_version, 4);
    EXPECT_EQ(root->files[0]->locked_by, "bob");
    EXPECT_EQ(root->files[0]->listed_date, parse_reply_date("01/02/2024 10:30"));
    EXPECT_FALSE(root->files[1]->locked_by.has_value());
    EXPECT_FALSE(merge_file_list(*root, body));
}

TEST(StateTree, WorkingFolderFromNearestAncestor)
{
    auto root = new_root();
    project_node& a = *add_subproject(*root, "a");
    EXPECT_FALSE(working_folder(a));
    root->workdir = "/w/";
    EXPECT_EQ(find_project(*root, "$/a/b/c"), nullptr);  // creates b on the way
    project_node* leaf = find_project(*root, "$/a/b");
    EXPECT_EQ(working_folder(*leaf), "/w/a/b");
    a.workdir = "/elsewhere";
    EXPECT_EQ(working_folder(*leaf), "/elsewhere/b");
}

TEST(ReplyDates, FixedPositions)
{
    EXPECT_EQ(parse_reply_date("short"), -1);
    EXPECT_EQ(parse_reply_date("aa/02/2024 10:30"), -1);
    EXPECT_GT(parse_reply_date("12/31/2023 23:59"), 0);
    EXPECT_EQ(parse_reply_date("01/01/2024 00:01") - parse_reply_date("01/01/2024 00:00"), 60);
}

}  // namespace
