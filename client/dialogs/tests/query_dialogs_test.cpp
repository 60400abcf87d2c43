#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "bug_dialogs.h"
#include "dialog_test_support.h"
#include "list_ctrl_ex.h"
#include "properties_dlg.h"
#include "scripted_prompts.h"

using dialogtest::Get;

namespace {

tvn::BugRecord Bug(const char *id, const char *project, const char *milestone)
{
    tvn::BugRecord bug;
    bug.id = id;
    bug.project = project;
    bug.milestone = milestone;
    return bug;
}

std::vector<std::string> Rows(const CBugsDlg &dialog)
{
    std::vector<std::string> ids;
    for (int i = 0; i < dialog.List()->topLevelItemCount(); ++i)
        ids.push_back(dialog.List()->topLevelItem(i)->text(0).toStdString());
    return ids;
}

TEST(CBugsDlg, FiltersByProjectThenMilestoneOfThatProjectOnly)
{
    const std::vector<tvn::BugRecord> bugs = {Bug("1", "A", "M1"), Bug("2", "B", "M1"), Bug("3", "A", "(None)"),
                                              Bug("4", "A", "M2")};
    CBugsDlg dialog(bugs);
    auto &project = Get<QComboBox>(dialog, CBugsDlg::kIdProject);
    auto &milestone = Get<QComboBox>(dialog, CBugsDlg::kIdMilestone);
    ASSERT_EQ(project.count(), 3);  // All Projects, A, B in order of first appearance
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"1", "2", "3", "4"}));
    project.setCurrentIndex(1);
    // "(None)" is no milestone entry; the bug still shows under all milestones of its project.
    ASSERT_EQ(milestone.count(), 3);
    EXPECT_EQ(milestone.itemText(1).toStdString(), "M1");
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"1", "3", "4"}));
    milestone.setCurrentIndex(1);
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"1"}));
}

TEST(CBugsDlg, OkWithoutSelectionChoosesNothing)
{
    const std::vector<tvn::BugRecord> bugs = {Bug("7", "A", "M")};
    CBugsDlg dialog(bugs);
    dialogtest::PressOk(dialog);
    EXPECT_TRUE(dialog.chosenIds.empty());
}

class RecordingHost : public PropertiesDlgHost
{
public:
    void RecoverOrPurge(bool purge, const std::string &project, const std::string &file) override
    {
        calls.push_back((purge ? "purge " : "recover ") + project + "|" + file);
    }
    std::vector<std::string> calls;
};

TEST(CPropertiesDlg, SubProjectsAndFilesAreNamedAsTheServerExpects)
{
    tvntest::ScriptedPrompts prompts;
    RecordingHost host;
    CPropertiesDlg::Inputs inputs;
    inputs.path = "$/p";
    inputs.deletedItems = {"$old", "a.txt"};
    CPropertiesDlg sheet(inputs, host);
    auto &list = Get<QListWidget>(sheet, CPropertiesDlg::kIdDeleted);
    auto &recover = Get<QPushButton>(sheet, CPropertiesDlg::kIdRecover);
    recover.click();
    EXPECT_FALSE(recover.isEnabled());
    list.setCurrentRow(1);
    // The answer for the second request comes first: the row it names goes, not the last clicked.
    sheet.OnDeletedItemHandled(true, "$/p/old", "");
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(0)->text().toStdString(), "a.txt");
    EXPECT_TRUE(recover.isEnabled());
    list.setCurrentRow(0);
    recover.click();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"recover $/p/old|", "recover $/p|a.txt"}));
}

}  // namespace
