#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include "create_project_dlg.h"
#include "dialog_test_support.h"
#include "move_dlg.h"
#include "project_tree_rows.h"
#include "scripted_prompts.h"
#include "share_dlg.h"
#include "strip_pictures.h"
#include "tree_paths.h"
#include "wire_codes.h"
#include "wire_message.h"

namespace {

using namespace dialogtest;

void AddFiles(tvn::ProjectTreeItem *item, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        auto entry = std::make_unique<tvn::FileEntry>();
        entry->name = name;
        item->Node().AddFile(std::move(entry));
    }
    item->Node().listingLoaded = true;
}

// $/ with a (holding b, whose child is c) and t, the share target.
tvn::ProjectTree SampleTree()
{
    tvn::ProjectTree tree;
    tvn::ProjectTreeItem *root = tree.SetRoot("$/");
    root->Node().listingLoaded = true;
    tvn::ProjectTreeItem *a = root->AddChild("a");
    a->AddChild("b")->AddChild("c");
    AddFiles(a, {"x.h", "x.hpp", "x.H", "main.cpp", "shared.cpp"});
    AddFiles(root->AddChild("t"), {"SHARED.cpp"});
    return tree;
}

TEST(CMoveDlg, PreselectsTheParentOfTheCurrentProjectAndReturnsTheChoice)
{
    const tvn::ProjectTree tree = SampleTree();
    CMoveDlg dialog(tree, "$/a/b");
    Open(dialog);
    EXPECT_EQ(Bytes(dialog.windowTitle()), "Move $/a/b");
    PressOk(dialog);
    EXPECT_EQ(dialog.GetTargetProject(), "$/a");

    CMoveDlg several(tree, "$/a/b/c");
    several.SetTitleText("Move Multiple");
    Open(several);
    EXPECT_EQ(Bytes(several.windowTitle()), "Move Multiple");
    auto &widget = Get<QTreeWidget>(several, CMoveDlg::kIdTarget);
    widget.setCurrentItem(widget.topLevelItem(0)->child(1));  // $/t
    PressOk(several);
    EXPECT_EQ(several.GetTargetProject(), "$/t");
}

// The dialog's copy of the tree keeps each project's images: a cloaked or deploy project looks
// the same here as in the main window, and opens its folder while selected.
TEST(CMoveDlg, RowsShowTheirProjectsImages)
{
    tvn::ProjectTree tree = SampleTree();
    tvn::FindTreeItemByPath(tree, "$/a")->SetImage(tvn::project_image::kCloaked);
    tvn::FindTreeItemByPath(tree, "$/a/b")->SetImage(tvn::project_image::kDeploy);
    tvn::FindTreeItemByPath(tree, "$/a/b/c")->SetImage(tvn::project_image::kCloakedDeploy);
    CMoveDlg dialog(tree, "$/a/b");
    Open(dialog);
    auto &widget = Get<QTreeWidget>(dialog, CMoveDlg::kIdTarget);
    const struct { const char *path; int image; } cases[] = {
        {"$/", ImageStrip::kProject},
        {"$/a", ImageStrip::kCloakedProject},
        {"$/a/b", ImageStrip::kDeployProject},
        {"$/a/b/c", ImageStrip::kCloakedDeployProject},
        {"$/t", ImageStrip::kProject},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const QTreeWidgetItem *row = nullptr;
        for (QTreeWidgetItemIterator it(&widget); *it; ++it)
            if (tvn::GetTreeItemPath(ModelItemOfRow(*it)) == c.path)
                row = *it;
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(StripPositionShown(*row), c.image);
        EXPECT_EQ(StripPositionShown(*row, QIcon::Selected), c.image + 1);
    }
}

struct RecordingShareHost : ShareDlgHost
{
    void RequestProjectListing(const std::string &path) override { listings.push_back(path); }
    void SendShareRequest(std::unique_ptr<WireMessage> request) override
    {
        sent.push_back(std::move(request));
    }
    void ShareDialogClosed(CShareDlg &) override { ++closed; }

    std::vector<std::string> listings;
    std::vector<std::unique_ptr<WireMessage>> sent;
    int closed = 0;
};

std::string HeaderOr(const WireMessage &message, const char *name, const char *absent = "<none>")
{
    const std::string *value = message.GetHeader(name);
    return value ? *value : absent;
}

class ShareDlgTest : public ::testing::Test
{
protected:
    CShareDlg *OpenShare(const std::string &target)
    {
        dialog = new CShareDlg(host, tree, {.targetPath = target, .extendedBuild = true});
        Open(*dialog);
        return dialog;
    }
    QStringList FileNames() const
    {
        QStringList names;
        auto &list = Get<QListWidget>(*dialog, CShareDlg::kIdFiles);
        for (int i = 0; i < list.count(); ++i)
            names << list.item(i)->text();
        return names;
    }
    void SelectProject(const char *path)
    {
        Get<QTreeWidget>(*dialog, CShareDlg::kIdProjects).setCurrentItem(FindRow(path));
    }
    QTreeWidgetItem *FindRow(const char *path)
    {
        auto &widget = Get<QTreeWidget>(*dialog, CShareDlg::kIdProjects);
        for (QTreeWidgetItemIterator it(&widget); *it; ++it)
            if (tvn::GetTreeItemPath(ModelItemOfRow(*it)) == path)
                return *it;
        return nullptr;
    }

    tvn::ProjectTree tree = SampleTree();
    RecordingShareHost host;
    QPointer<CShareDlg> dialog;
};

TEST_F(ShareDlgTest, FilterMatchesSuffixesExactlyAndNeverOffersWhatTheTargetHas)
{
    OpenShare("$/t");
    EXPECT_EQ(Bytes(dialog->windowTitle()), "Share with $/t");
    SelectProject("$/a");
    Get<QComboBox>(*dialog, CShareDlg::kIdFileType).setCurrentIndex(1);
    EXPECT_EQ(FileNames(), (QStringList{"x.h", "main.cpp"}));
    Get<QComboBox>(*dialog, CShareDlg::kIdFileType).setCurrentIndex(0);
    EXPECT_EQ(FileNames(), (QStringList{"x.h", "x.hpp", "x.H", "main.cpp"}));
    dialog->reject();
}

TEST_F(ShareDlgTest, UnlistedProjectIsRequestedAndItsListingFillsTheList)
{
    OpenShare("$/t");
    SelectProject("$/a/b");
    ASSERT_EQ(host.listings, (std::vector<std::string>{"$/a/b"}));
    EXPECT_TRUE(FileNames().isEmpty());
    WireMessage request;
    request.code = wire::GetFileList;
    request.AddHeader("Project", "$/A/b");
    WireMessage refused;
    refused.code = wire::PermissionDenied;
    dialog->OnProjectListing(refused, request);
    EXPECT_TRUE(FileNames().isEmpty());
    EXPECT_TRUE(tvn::FindProjectNode(tree, "$/a/b")->files.empty());  // the main tree is untouched
    dialog->reject();
}

TEST_F(ShareDlgTest, ChosenFilesGoOneRequestEachWithBranch)
{
    OpenShare("$/t");
    SelectProject("$/a");
    auto &files = Get<QListWidget>(*dialog, CShareDlg::kIdFiles);
    files.item(0)->setSelected(true);
    files.item(3)->setSelected(true);
    Press(*dialog, CShareDlg::kIdAdd);
    EXPECT_FALSE(Get<QWidget>(*dialog, CShareDlg::kIdRecursive).isEnabled());
    Get<QCheckBox>(*dialog, CShareDlg::kIdBranchAfterShare).setChecked(true);
    PressOk(*dialog);
    ASSERT_EQ(host.sent.size(), 2u);
    const WireMessage &first = *host.sent[0];
    EXPECT_EQ(first.code, wire::ShareFile);
    EXPECT_EQ(HeaderOr(first, "Project"), "$/a");
    EXPECT_EQ(HeaderOr(first, "File"), "x.h");
    EXPECT_EQ(HeaderOr(first, "Share-Project"), "$/t");
    EXPECT_EQ(HeaderOr(first, "Send-Checkout-Project"), "");
    EXPECT_EQ(HeaderOr(first, "Branch After Share"), "yes");
    EXPECT_EQ(HeaderOr(*host.sent[1], "File"), "main.cpp");
    EXPECT_EQ(host.closed, 1);
}

TEST_F(ShareDlgTest, RecursiveShareIntoItselfIsRefusedOnlyBelowASlash)
{
    // $/a recursively into $/a/b: refused, the dialog stays.
    OpenShare("$/a/b");
    SelectProject("$/a");
    Get<QCheckBox>(*dialog, CShareDlg::kIdRecursive).setChecked(true);
    {
        tvntest::ScriptedPrompts prompts;
        prompts.ExpectMessage(CShareDlg::kRecursiveIntoItselfMessage);
        PressOk(*dialog);
    }
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(host.sent.empty());

    // Without recursion it is sent, and keeping the name sends no "New Project Name".
    Get<QCheckBox>(*dialog, CShareDlg::kIdRecursive).setChecked(false);
    tvntest::ScriptedPrompts prompts;
    prompts.ExpectDialog(CCreateProjectDlg::kTemplateId, [](QDialog &name) {
        name.show();
        EXPECT_EQ(Bytes(name.windowTitle()), "Share Project");
        EXPECT_EQ(Bytes(Get<QLineEdit>(name, CCreateProjectDlg::kIdProjectName).text()), "a");
        PressOk(name);
        return name.result();
    });
    PressOk(*dialog);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0]->code, wire::ShareProject);
    EXPECT_EQ(HeaderOr(*host.sent[0], "Project"), "$/a");
    EXPECT_EQ(HeaderOr(*host.sent[0], "File"), "");
    EXPECT_EQ(HeaderOr(*host.sent[0], "New Project Name"), "<none>");
    EXPECT_EQ(HeaderOr(*host.sent[0], "Recursive"), "<none>");
}

TEST_F(ShareDlgTest, RecursiveShareIntoASiblingWithTheSamePrefixIsSentRenamed)
{
    tree.Root()->AddChild("ab");
    OpenShare("$/ab");
    SelectProject("$/a");
    Get<QCheckBox>(*dialog, CShareDlg::kIdRecursive).setChecked(true);
    tvntest::ScriptedPrompts prompts;
    prompts.ExpectDialog(CCreateProjectDlg::kTemplateId, [](QDialog &name) {
        name.show();
        Get<QLineEdit>(name, CCreateProjectDlg::kIdProjectName).setText("a-copy");
        PressOk(name);
        return name.result();
    });
    PressOk(*dialog);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(HeaderOr(*host.sent[0], "New Project Name"), "a-copy");
    EXPECT_EQ(HeaderOr(*host.sent[0], "Recursive"), "yes");
}

}  // namespace
