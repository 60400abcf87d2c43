// The console client and the graphical client share the state file's format: each reads what
// the other writes, the root's and the projects' marks included.
#include "state_file.h"
#include "state_file_format.h"
#include "state_tree.h"

#include "project_tree.h"

#include <gtest/gtest.h>

namespace {

struct marks {
    bool cloak;
    bool deploy;
};

constexpr marks all_marks[] = {{false, false}, {true, false}, {false, true}, {true, true}};

std::string console_bytes(marks root_marks)
{
    auto root = new_root();
    root->cloak = root_marks.cloak;
    root->deploy = root_marks.deploy;
    for (const marks& m : all_marks) {
        project_node* sub = add_subproject(*root, std::string(m.cloak ? "c" : "") +
                                                      (m.deploy ? "d" : "") + "p");
        sub->cloak = m.cloak;
        sub->deploy = m.deploy;
    }
    file_entry& file = find_or_add_file(*root, "f.c");
    file.local_version = 4;
    file.local_time = 1700000000;
    return serialise_state(*root);
}

std::string client_bytes(marks root_marks)
{
    tvn::ProjectTree tree;
    auto* root = tree.SetRoot("$/");
    root->Node().cloaked = root_marks.cloak;
    root->Node().deploy = root_marks.deploy;
    for (const marks& m : all_marks) {
        auto* item = root->AddChild(std::string(m.cloak ? "c" : "") + (m.deploy ? "d" : "") + "p");
        item->Node().cloaked = m.cloak;
        item->Node().deploy = m.deploy;
    }
    tvn::FileEntry* file = root->Node().FindOrAddFile("f.c");
    file->localVersion = 4;
    file->localTime = 1700000000;
    return tvn::FormatStateFile(tree, "$/");
}

void expect_console_reads(const std::string& bytes, marks root_marks)
{
    const auto root = parse_state(bytes);
    ASSERT_TRUE(root) << bytes;
    EXPECT_EQ(root->cloak, root_marks.cloak) << bytes;
    EXPECT_EQ(root->deploy, root_marks.deploy) << bytes;
    for (const marks& m : all_marks) {
        const std::string name = std::string(m.cloak ? "c" : "") + (m.deploy ? "d" : "") + "p";
        const project_node* sub = find_subproject(*root, name);
        ASSERT_NE(sub, nullptr) << name;
        EXPECT_EQ(sub->cloak, m.cloak) << name;
        EXPECT_EQ(sub->deploy, m.deploy) << name;
    }
    ASSERT_EQ(root->files.size(), 1u);
    EXPECT_EQ(root->files[0]->local_version, 4);
    EXPECT_EQ(root->files[0]->local_time, 1700000000);
}

void expect_client_reads(const std::string& bytes, marks root_marks)
{
    const auto contents = tvn::ParseStateFile(bytes);
    ASSERT_TRUE(contents) << bytes;
    EXPECT_EQ(contents->root.cloaked, root_marks.cloak) << bytes;
    EXPECT_EQ(contents->root.deploy, root_marks.deploy) << bytes;
    ASSERT_EQ(contents->root.children.size(), std::size(all_marks));
    for (std::size_t i = 0; i < std::size(all_marks); ++i) {
        EXPECT_EQ(contents->root.children[i].cloaked, all_marks[i].cloak) << i;
        EXPECT_EQ(contents->root.children[i].deploy, all_marks[i].deploy) << i;
    }
    ASSERT_EQ(contents->root.files.size(), 1u);
    EXPECT_EQ(contents->root.files[0].localVersion, 4);
}

TEST(StateInterop, EachProgramReadsTheOthersMarks)
{
    for (const marks& root_marks : all_marks) {
        const std::string ours = console_bytes(root_marks);
        const std::string theirs = client_bytes(root_marks);
        expect_console_reads(ours, root_marks);
        expect_console_reads(theirs, root_marks);
        expect_client_reads(ours, root_marks);
        expect_client_reads(theirs, root_marks);
    }
}

}  // namespace
