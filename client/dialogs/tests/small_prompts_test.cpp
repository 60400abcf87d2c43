#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "about_dlg.h"
#include "dialog_test_support.h"
#include "hyper_link.h"
#include "link_open_error.h"
#include "optional_date_edit.h"
#include "project_history_options_dlg.h"
#include "rename_dlg.h"
#include "resolve_status_dlg.h"
#include "scripted_prompts.h"
#include "support_dlg.h"
#include "undo_check_out_dlg.h"
#include "view_edit_file_dlg.h"

namespace {

using namespace dialogtest;

TEST(CRenameDlg, StartsWithTheCurrentNameAndReturnsTheNewOne)
{
    CRenameDlg dialog("old.txt");
    dialog.show();
    EXPECT_EQ(Bytes(dialog.windowTitle()), "重命名old.txt");
    auto &edit = Get<QLineEdit>(dialog, CRenameDlg::kIdNewName);
    EXPECT_EQ(edit.text(), "old.txt");
    edit.setText("新.txt");
    PressOk(dialog);
    EXPECT_TRUE(EndedWithOk(dialog));
    EXPECT_EQ(dialog.newName, "新.txt");
}

struct HistoryForm
{
    HistoryForm() { dialog.show(); }
    OptionalDateEdit &Picker(int id) { return Get<OptionalDateEdit>(dialog, id); }

    CProjectHistoryOptionsDlg dialog;
};

TEST(CProjectHistoryOptionsDlg, PickersStartEmptyAndGiveEmptyBounds)
{
    HistoryForm form;
    EXPECT_EQ(form.Picker(CProjectHistoryOptionsDlg::kIdFromDate).Date(), std::nullopt);
    EXPECT_EQ(form.Picker(CProjectHistoryOptionsDlg::kIdToDate).Date(), std::nullopt);
    Get<QCheckBox>(form.dialog, CProjectHistoryOptionsDlg::kIdIncludeFileHistory).setChecked(true);
    PressOk(form.dialog);
    EXPECT_TRUE(EndedWithOk(form.dialog));
    EXPECT_EQ(form.dialog.fromDate, "");
    EXPECT_EQ(form.dialog.toDate, "");
    EXPECT_TRUE(form.dialog.includeFileHistory);
    EXPECT_FALSE(form.dialog.recursive);
}

TEST(CProjectHistoryOptionsDlg, DatesAreCheckedAndFormattedMonthFirst)
{
    struct Case
    {
        QDate from;
        QDate to;
        bool accepted;
        const char *fromText;
        const char *toText;
    };
    const Case cases[] = {
        {QDate(2024, 1, 15), QDate(2024, 12, 3), true, "01/15/2024", "12/03/2024"},
        {QDate(1900, 1, 1), QDate(), true, "01/01/1900", ""},
        {QDate(1899, 1, 15), QDate(), false, "", ""},
        {QDate(), QDate(5001, 1, 1), false, "", ""},
    };
    for (const Case &c : cases) {
        std::optional<tvntest::ScriptedPrompts> prompts;
        if (!c.accepted)
            prompts.emplace().ExpectMessage("无法日期");
        HistoryForm form;
        auto asOptional = [](QDate date) { return date.isValid() ? std::optional(date) : std::nullopt; };
        form.Picker(CProjectHistoryOptionsDlg::kIdFromDate).SetDate(asOptional(c.from));
        form.Picker(CProjectHistoryOptionsDlg::kIdToDate).SetDate(asOptional(c.to));
        PressOk(form.dialog);
        EXPECT_EQ(EndedWithOk(form.dialog), c.accepted) << c.fromText << " " << c.toText;
        if (c.accepted) {
            EXPECT_EQ(form.dialog.fromDate, c.fromText);
            EXPECT_EQ(form.dialog.toDate, c.toText);
        }
    }
}

TEST(CViewEditFileDlg, StartsFromTheActionAndTheEditSettings)
{
    struct Case
    {
        int action;
        bool useEditProgram;
        int actionId;
        int programId;
    };
    const Case cases[] = {
        {CViewEditFileDlg::kView, false, CViewEditFileDlg::kIdViewServerCopy,
         CViewEditFileDlg::kIdSystemDefaultProgram},
        {CViewEditFileDlg::kCheckOutAndEdit, true, CViewEditFileDlg::kIdCheckOutAndEdit,
         CViewEditFileDlg::kIdGivenProgram},
    };
    for (const Case &c : cases) {
        CViewEditFileDlg dialog(
            {.action = c.action, .editProgram = "/usr/bin/vi", .useEditProgram = c.useEditProgram});
        dialog.show();
        EXPECT_TRUE(Get<QRadioButton>(dialog, c.actionId).isChecked());
        EXPECT_TRUE(Get<QRadioButton>(dialog, c.programId).isChecked());
        EXPECT_EQ(Get<QLineEdit>(dialog, CViewEditFileDlg::kIdProgramPath).text(), "/usr/bin/vi");
    }
}

TEST(CViewEditFileDlg, BrowsingChoosesAProgramAmongExecutables)
{
    tvntest::ScriptedPrompts prompts;
    ui::FileNameSpec asked;
    prompts
        .ExpectFileName([&asked](const ui::FileNameSpec &spec) -> std::optional<std::string> {
            asked = spec;
            return "/opt/editor/bin/edit";
        })
        .ExpectFileName([](const ui::FileNameSpec &) { return std::nullopt; });
    CViewEditFileDlg dialog({.editProgram = "/usr/bin/vi"});
    Open(dialog);
    Press(dialog, CViewEditFileDlg::kIdBrowse);
    EXPECT_EQ(asked.mode, ui::FileNameSpec::Mode::Open);
    EXPECT_EQ(asked.filter, "可执行文件 (*);;所有文件 (*)");
    EXPECT_EQ(asked.executableFilter, "可执行文件 (*)");
    EXPECT_EQ(asked.initialPath, "/usr/bin/vi");
    EXPECT_TRUE(Get<QRadioButton>(dialog, CViewEditFileDlg::kIdGivenProgram).isChecked());
    EXPECT_FALSE(Get<QRadioButton>(dialog, CViewEditFileDlg::kIdSystemDefaultProgram).isChecked());
    // Cancelling the chooser changes nothing.
    Press(dialog, CViewEditFileDlg::kIdBrowse);
    auto &path = Get<QLineEdit>(dialog, CViewEditFileDlg::kIdProgramPath);
    EXPECT_EQ(path.text(), "/opt/editor/bin/edit");
    Get<QCheckBox>(dialog, CViewEditFileDlg::kIdShiftOnly).setChecked(true);
    PressOk(dialog);
    EXPECT_TRUE(EndedWithOk(dialog));
    EXPECT_EQ(dialog.programChoice, CViewEditFileDlg::kGivenProgram);
    EXPECT_EQ(dialog.programPath, "/opt/editor/bin/edit");
    EXPECT_EQ(dialog.action, CViewEditFileDlg::kView);
    EXPECT_TRUE(dialog.showOnlyWithShift);
}

TEST(CViewEditFileDlg, ChoosingTheGivenProgramSelectsItsPath)
{
    CViewEditFileDlg dialog({.editProgram = "/usr/bin/vi"});
    Open(dialog);
    Get<QRadioButton>(dialog, CViewEditFileDlg::kIdGivenProgram).click();
    auto &path = Get<QLineEdit>(dialog, CViewEditFileDlg::kIdProgramPath);
    EXPECT_TRUE(path.hasFocus());
    EXPECT_EQ(path.selectedText(), "/usr/bin/vi");
}

TEST(CUndoCheckOutDlg, LocalCopyStartsAtReplaceOrKeepNeverDelete)
{
    struct Case
    {
        bool dontReplace;
        const char *start;
    };
    for (const Case &c : {Case{false, "替换"}, Case{true, "保留"}}) {
        CUndoCheckOutDlg dialog({.itemName = "a.txt", .dontReplaceLocalCopyDuringUndo = c.dontReplace});
        dialog.show();
        auto &list = Get<QComboBox>(dialog, CUndoCheckOutDlg::kIdLocalCopy);
        EXPECT_FALSE(list.isEditable());
        ASSERT_EQ(list.count(), 3);
        EXPECT_EQ(list.itemText(2), "删除");
        EXPECT_EQ(Bytes(list.currentText()), c.start);
    }
}

TEST(CUndoCheckOutDlg, RecursiveOnlyForAProjectAndOkReadsTheChoice)
{
    CUndoCheckOutDlg file({.itemName = "a.txt"});
    file.show();
    EXPECT_EQ(Bytes(file.windowTitle()), "撤销签出 a.txt");
    EXPECT_FALSE(Get<QCheckBox>(file, CUndoCheckOutDlg::kIdRecursive).isVisible());

    CUndoCheckOutDlg project({.itemName = "$/p", .kind = ItemKind::Project});
    project.show();
    auto &recursive = Get<QCheckBox>(project, CUndoCheckOutDlg::kIdRecursive);
    EXPECT_TRUE(recursive.isVisible());
    recursive.setChecked(true);
    Get<QComboBox>(project, CUndoCheckOutDlg::kIdLocalCopy).setCurrentIndex(2);
    Get<QCheckBox>(project, CUndoCheckOutDlg::kIdShiftOnly).setChecked(true);
    PressOk(project);
    EXPECT_TRUE(EndedWithOk(project));
    EXPECT_EQ(project.localCopyChoice, "删除");
    EXPECT_TRUE(project.recursive);
    EXPECT_TRUE(project.showOnlyWithShift);
}

TEST(CResolveStatusDlg, ExplainsAndEachClickFlipsTheFlag)
{
    CResolveStatusDlg dialog;
    dialog.show();
    auto &text = Get<QPlainTextEdit>(dialog, CResolveStatusDlg::kIdExplanation);
    EXPECT_TRUE(text.isReadOnly());
    EXPECT_TRUE(text.toPlainText().startsWith("“解析状态”仅在成功合并"));
    auto &check = Get<QCheckBox>(dialog, CResolveStatusDlg::kIdDontShowAgain);
    check.click();
    EXPECT_TRUE(dialog.doNotShowAgain);
    check.click();
    check.click();
    PressOk(dialog);
    EXPECT_TRUE(EndedWithOk(dialog));
    EXPECT_TRUE(dialog.doNotShowAgain);
}

TEST(CSupportDlg, ThreeLinksAndACloseButton)
{
    CSupportDlg dialog;
    dialog.show();
    std::vector<std::string> opened;
    for (int id : {CSupportDlg::kIdProductLink, CSupportDlg::kIdSupportLink,
                   CSupportDlg::kIdPurchaseLink}) {
        auto &link = Get<CHyperLink>(dialog, id);
        link.SetOpener([&opened](const std::string &target) {
            opened.push_back(target);
            return kLinkOpenOk;
        });
        link.OpenTarget();
    }
    EXPECT_EQ(opened, (std::vector<std::string>{kProductSite, kSupportSite, kPurchaseSite}));
    EXPECT_EQ(Get<QPushButton>(dialog, 1).text(), "关闭(&C)");
    EXPECT_EQ(widgets::FindControl<QPushButton>(dialog, 2), nullptr);
    PressOk(dialog);
    EXPECT_TRUE(EndedWithOk(dialog));
}

TEST(CAboutDlg, ShowsTheVersionAndTheSite)
{
    CAboutDlg dialog;
    dialog.show();
    EXPECT_EQ(Get<QLabel>(dialog, CAboutDlg::kIdVersion).text(), "版本 4.1.2 (无加密)");
    EXPECT_EQ(Get<CHyperLink>(dialog, CAboutDlg::kIdSiteLink).GetTarget(), kProductSite);
}

}  // namespace
