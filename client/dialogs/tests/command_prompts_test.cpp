#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "add_files_comment_dlg.h"
#include "change_password_dlg.h"
#include "check_out_dlg.h"
#include "command_options_dlg.h"
#include "create_project_dlg.h"
#include "delete_dlg.h"
#include "deploy_dlg.h"
#include "dialog_test_support.h"
#include "get_dlg.h"
#include "label_dlg.h"
#include "modified_file_dlg.h"
#include "scripted_prompts.h"

namespace {

using namespace dialogtest;

TEST(CCommandOptionsDlg, CaptionAndLocalFilesSwitchFollowTheCommand)
{
    struct Case
    {
        int commandIndex;
        const char *caption;
        bool localFilesSwitchShown;
    };
    const Case cases[] = {
        {CCommandOptionsDlg::kCheckOut, "Check Out", true},
        {CCommandOptionsDlg::kUndoCheckOut, "Undo Check Out", false},
        {CCommandOptionsDlg::kGetLatestVersion, "Get Latest Version", false},
        {CCommandOptionsDlg::kGetProjectByLabel, "Get Project By Label", false},
        {CCommandOptionsDlg::kProjectDiff, "Project Diff", false},
        {0, "", false},
    };
    for (const Case &c : cases) {
        CCommandOptionsDlg dialog({.commandIndex = c.commandIndex, .recurseProjects = true});
        dialog.show();
        EXPECT_EQ(Bytes(dialog.windowTitle()), c.caption);
        EXPECT_EQ(Get<QCheckBox>(dialog, CCommandOptionsDlg::kIdDontOverwriteLocal).isVisible(),
                  c.localFilesSwitchShown)
            << c.caption;
        EXPECT_TRUE(Get<QCheckBox>(dialog, CCommandOptionsDlg::kIdRecursive).isChecked());
    }
}

TEST(CCommandOptionsDlg, OkReadsBothSwitches)
{
    CCommandOptionsDlg dialog({.commandIndex = CCommandOptionsDlg::kCheckOut});
    dialog.show();
    EXPECT_FALSE(dialog.recursive);
    Get<QCheckBox>(dialog, CCommandOptionsDlg::kIdRecursive).setChecked(true);
    Get<QCheckBox>(dialog, CCommandOptionsDlg::kIdDontOverwriteLocal).setChecked(true);
    PressOk(dialog);
    EXPECT_TRUE(EndedWithOk(dialog));
    EXPECT_TRUE(dialog.recursive);
    EXPECT_TRUE(dialog.dontOverwriteLocalFiles);
}

TEST(CAddFilesCommentDlg, CaptionAndRecursiveSwitchComeFromItsMembers)
{
    CAddFilesCommentDlg plain;
    plain.show();
    EXPECT_EQ(Bytes(plain.windowTitle()), "Add Files Comment");
    EXPECT_FALSE(Get<QCheckBox>(plain, CAddFilesCommentDlg::kIdRecursive).isVisible());

    CAddFilesCommentDlg folder;
    folder.captionText = "添加文件夹";
    folder.showRecursive = true;
    folder.show();
    EXPECT_EQ(Bytes(folder.windowTitle()), "添加文件夹");
    Get<QPlainTextEdit>(folder, CAddFilesCommentDlg::kIdComment).setPlainText("第一行\n第二行");
    auto &recursive = Get<QCheckBox>(folder, CAddFilesCommentDlg::kIdRecursive);
    EXPECT_TRUE(recursive.isVisible());
    recursive.setChecked(true);
    PressOk(folder);
    EXPECT_TRUE(EndedWithOk(folder));
    EXPECT_EQ(folder.comment, "第一行\n第二行");
    EXPECT_TRUE(folder.recursive);
}

TEST(CCreateProjectDlg, RefusesNamesThatAreNoSingleProjectName)
{
    for (const char *name : {"a/b", "a\\b", "", "   ", ".", ".."}) {
        tvntest::ScriptedPrompts prompts;
        prompts.ExpectMessage("非法项目名称");
        CCreateProjectDlg dialog;
        dialog.show();
        Get<QLineEdit>(dialog, CCreateProjectDlg::kIdProjectName).setText(name);
        PressOk(dialog);
        EXPECT_TRUE(dialog.isVisible()) << '"' << name << '"';
    }
}

TEST(CCreateProjectDlg, AcceptsANameWithDots)
{
    CCreateProjectDlg dialog;
    dialog.show();
    EXPECT_EQ(Bytes(dialog.windowTitle()), "Create Project");
    Get<QLineEdit>(dialog, CCreateProjectDlg::kIdProjectName).setText("v1.2 发布");
    Get<QPlainTextEdit>(dialog, CCreateProjectDlg::kIdComment).setPlainText("新的");
    PressOk(dialog);
    EXPECT_TRUE(EndedWithOk(dialog));
    EXPECT_EQ(dialog.projectName, "v1.2 发布");
    EXPECT_EQ(dialog.comment, "新的");
}

TEST(CDeleteDlg, ShowsTheItemAndReadsPermanent)
{
    CDeleteDlg dialog("$/a/b.txt");
    dialog.show();
    auto &item = Get<QLineEdit>(dialog, CDeleteDlg::kIdItem);
    EXPECT_EQ(item.text(), "$/a/b.txt");
    EXPECT_TRUE(item.isReadOnly());
    Get<QCheckBox>(dialog, CDeleteDlg::kIdPermanent).setChecked(true);
    PressOk(dialog);
    EXPECT_TRUE(EndedWithOk(dialog));
    EXPECT_TRUE(dialog.permanent);
}

TEST(CDeployDlg, CaptionNamesWhatIsDeployed)
{
    CDeployDlg project({.itemName = "$/web", .targetFolder = "/srv/www"});
    project.show();
    EXPECT_EQ(Bytes(project.windowTitle()), "部署项目:$/web");
    EXPECT_EQ(Get<QLineEdit>(project, CDeployDlg::kIdTarget).text(), "/srv/www");
    EXPECT_TRUE(Get<QCheckBox>(project, CDeployDlg::kIdMakeWritable).isChecked());

    CDeployDlg files({.itemName = "$/web", .targetFolder = "", .scope = CDeployDlg::Scope::Files});
    files.show();
    EXPECT_EQ(Bytes(files.windowTitle()), "从项目中部署文件: $/web");
    Get<QCheckBox>(files, CDeployDlg::kIdMakeWritable).setChecked(false);
    Get<QCheckBox>(files, CDeployDlg::kIdShiftOnly).setChecked(true);
    PressOk(files);
    EXPECT_TRUE(EndedWithOk(files));
    EXPECT_FALSE(files.makeWritable);
    EXPECT_TRUE(files.showOnlyWithShift);
}

TEST(CGetDlg, MergeChoiceTextsAreTheSettingsValues)
{
    struct Case
    {
        const char *text;
        int choice;
    };
    const Case cases[] = {
        {"覆盖", CGetDlg::kOverwrite},
        {"不覆盖, 稍后合并", CGetDlg::kMergeLater},
        {"尝试自动合并", CGetDlg::kTryAutoMerge},
        // The radio button's own text is not a value of the setting.
        {"改写", CGetDlg::kTryAutoMerge},
        {"", CGetDlg::kTryAutoMerge},
    };
    for (const Case &c : cases) {
        CGetDlg dialog("a.txt", ItemKind::File);
        dialog.SetMergeChoiceText(c.text);
        EXPECT_EQ(dialog.mergeChoice, c.choice) << c.text;
    }
    CGetDlg dialog("a.txt", ItemKind::File);
    for (int choice : {CGetDlg::kOverwrite, CGetDlg::kMergeLater, CGetDlg::kTryAutoMerge}) {
        dialog.mergeChoice = choice;
        CGetDlg other("a.txt", ItemKind::File);
        other.SetMergeChoiceText(dialog.GetMergeChoiceText());
        EXPECT_EQ(other.mergeChoice, choice);
    }
}

TEST(CGetDlg, SwitchesShownFollowTheItemAndOkReadsThem)
{
    CGetDlg project("$/proj", ItemKind::Project);
    project.SetMergeChoiceText("不覆盖, 稍后合并");
    project.show();
    EXPECT_EQ(Bytes(project.windowTitle()), "$/proj");
    EXPECT_TRUE(Get<QCheckBox>(project, CGetDlg::kIdRecursive).isVisible());
    EXPECT_FALSE(Get<QCheckBox>(project, CGetDlg::kIdForceTransfer).isVisible());
    EXPECT_TRUE(Get<QRadioButton>(project, CGetDlg::kIdMergeLater).isChecked());
    Get<QRadioButton>(project, CGetDlg::kIdAutoMerge).click();
    Get<QCheckBox>(project, CGetDlg::kIdRecursive).setChecked(true);
    Get<QCheckBox>(project, CGetDlg::kIdPromptEachFile).setChecked(true);
    PressOk(project);
    EXPECT_TRUE(EndedWithOk(project));
    EXPECT_EQ(project.mergeChoice, CGetDlg::kTryAutoMerge);
    EXPECT_TRUE(project.recursive);
    EXPECT_TRUE(project.promptForEachFile);

    CGetDlg file("a.txt", ItemKind::File);
    file.show();
    EXPECT_FALSE(Get<QCheckBox>(file, CGetDlg::kIdRecursive).isVisible());
    EXPECT_TRUE(Get<QCheckBox>(file, CGetDlg::kIdForceTransfer).isVisible());
}

TEST(CLabelDlg, LabelTakesAtMostThirtyOneCharacters)
{
    CLabelDlg dialog;
    Open(dialog);
    auto &label = Get<QLineEdit>(dialog, CLabelDlg::kIdLabel);
    QTest::keyClicks(&label, QString(32, QChar('x')));
    EXPECT_EQ(label.text().size(), 31);
    Get<QPlainTextEdit>(dialog, CLabelDlg::kIdComment).setPlainText("备注");
    PressOk(dialog);
    EXPECT_TRUE(EndedWithOk(dialog));
    EXPECT_EQ(dialog.label, std::string(31, 'x'));
    EXPECT_EQ(dialog.comment, "备注");
}

TEST(CModifiedFileDlg, ChoiceTextPreselectsAndClicksChooseOne)
{
    struct Case
    {
        const char *choiceText;
        int checkedId;
    };
    const Case cases[] = {
        {"覆盖", CModifiedFileDlg::kIdOverwrite},
        {"尝试自动合并", CModifiedFileDlg::kIdAutoMerge},
        {"不覆盖, 稍后合并", CModifiedFileDlg::kIdMergeLater},
        {"其它", CModifiedFileDlg::kIdMergeLater},
    };
    for (const Case &c : cases) {
        CModifiedFileDlg dialog("a.txt 已修改", c.choiceText);
        dialog.show();
        EXPECT_TRUE(Get<QRadioButton>(dialog, c.checkedId).isChecked()) << c.choiceText;
    }

    CModifiedFileDlg dialog("a.txt 已修改", "覆盖");
    dialog.show();
    EXPECT_EQ(Get<QPlainTextEdit>(dialog, CModifiedFileDlg::kIdFileText).toPlainText(),
              "a.txt 已修改");
    EXPECT_FALSE(Get<QPushButton>(dialog, CModifiedFileDlg::kIdShowDiff).isVisible());
    EXPECT_FALSE(Get<QPushButton>(dialog, CModifiedFileDlg::kIdShowMerge).isVisible());
    Get<QRadioButton>(dialog, CModifiedFileDlg::kIdAutoMerge).click();
    Get<QCheckBox>(dialog, CModifiedFileDlg::kIdApplyToAll).setChecked(true);
    PressOk(dialog);
    EXPECT_TRUE(EndedWithOk(dialog));
    EXPECT_FALSE(dialog.overwrite);
    EXPECT_FALSE(dialog.mergeLater);
    EXPECT_TRUE(dialog.tryAutoMerge);
    EXPECT_TRUE(dialog.applyToAll);
}

TEST(CCheckOutDlg, DefaultsFromTheSettingsAndRecursiveOnlyForProjects)
{
    CCheckOutDlg file({.itemName = "a.txt", .dontReplaceLocalCopy = true, .recurseProjects = true});
    file.show();
    EXPECT_EQ(Bytes(file.windowTitle()), "Check Out a.txt");
    EXPECT_FALSE(Get<QCheckBox>(file, CCheckOutDlg::kIdRecursive).isVisible());
    EXPECT_TRUE(Get<QCheckBox>(file, CCheckOutDlg::kIdDontGetLocalCopy).isChecked());

    CCheckOutDlg project({.itemName = "$/p", .kind = ItemKind::Project});
    project.show();
    auto &recursive = Get<QCheckBox>(project, CCheckOutDlg::kIdRecursive);
    EXPECT_TRUE(recursive.isVisible());
    EXPECT_FALSE(recursive.isChecked());
    recursive.setChecked(true);
    Get<QCheckBox>(project, CCheckOutDlg::kIdShiftOnly).setChecked(true);
    PressOk(project);
    EXPECT_TRUE(EndedWithOk(project));
    EXPECT_TRUE(project.recursive);
    EXPECT_FALSE(project.dontGetLocalCopy);
    EXPECT_TRUE(project.showOnlyWithShift);
}

struct PasswordForm
{
    explicit PasswordForm(const char *stored) : dialog(stored) { Open(dialog); }
    void Fill(const char *oldText, const char *newText, const char *confirmText)
    {
        Edit(CChangePasswordDlg::kIdOldPassword).setText(oldText);
        Edit(CChangePasswordDlg::kIdNewPassword).setText(newText);
        Edit(CChangePasswordDlg::kIdConfirm).setText(confirmText);
    }
    QLineEdit &Edit(int id) { return Get<QLineEdit>(dialog, id); }

    CChangePasswordDlg dialog;
};

TEST(CChangePasswordDlg, MatchingNewPasswordsWithTheRightOldOneEndWithOk)
{
    PasswordForm form("Old-1");
    EXPECT_TRUE(form.Edit(CChangePasswordDlg::kIdOldPassword).hasFocus());
    EXPECT_EQ(form.Edit(CChangePasswordDlg::kIdNewPassword).echoMode(), QLineEdit::Password);
    form.Fill("Old-1", "新密码", "新密码");
    PressOk(form.dialog);
    EXPECT_TRUE(EndedWithOk(form.dialog));
    EXPECT_EQ(form.dialog.newPassword, "新密码");
}

TEST(CChangePasswordDlg, WrongOldPasswordClearsOnlyIt)
{
    tvntest::ScriptedPrompts prompts;
    prompts.ExpectMessage("输入了错误的密码。");
    PasswordForm form("Old-1");
    // The comparison is exact: another case is another password.
    form.Fill("old-1", "n", "n");
    PressOk(form.dialog);
    EXPECT_TRUE(form.dialog.isVisible());
    EXPECT_EQ(form.Edit(CChangePasswordDlg::kIdOldPassword).text(), "");
    EXPECT_TRUE(form.Edit(CChangePasswordDlg::kIdOldPassword).hasFocus());
    EXPECT_EQ(form.Edit(CChangePasswordDlg::kIdNewPassword).text(), "n");
    EXPECT_EQ(form.Edit(CChangePasswordDlg::kIdConfirm).text(), "n");
}

TEST(CChangePasswordDlg, DifferentNewPasswordsClearBoth)
{
    tvntest::ScriptedPrompts prompts;
    prompts.ExpectMessage("密码不匹配");
    PasswordForm form("Old-1");
    form.Fill("Old-1", "one", "two");
    PressOk(form.dialog);
    EXPECT_TRUE(form.dialog.isVisible());
    EXPECT_EQ(form.Edit(CChangePasswordDlg::kIdOldPassword).text(), "Old-1");
    EXPECT_EQ(form.Edit(CChangePasswordDlg::kIdNewPassword).text(), "");
    EXPECT_EQ(form.Edit(CChangePasswordDlg::kIdConfirm).text(), "");
    EXPECT_TRUE(form.Edit(CChangePasswordDlg::kIdNewPassword).hasFocus());
}

}  // namespace
