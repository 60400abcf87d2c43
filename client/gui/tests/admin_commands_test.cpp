// The project administration commands against tvnserver, driven through the window with scripted
// prompts: what the server is sent, and how the tree, the file list and the state file follow.
#include "frame_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>

#include <fstream>
#include <sstream>

#include "add_files_comment_dlg.h"
#include "add_files_dlg.h"
#include "add_folder_dlg.h"
#include "admin_commands.h"
#include "create_project_dlg.h"
#include "cfile_list_ctrl.h"
#include "file_view.h"
#include "project_view.h"
#include "project_tree_edits.h"
#include "share_dlg.h"
#include "state_store.h"
#include "strip_pictures.h"
#include "test_server.h"
#include "tree_paths.h"

using guitest::FrameFixture;
using guitest::Press;
using guitest::SetText;

namespace {

class AdminCommandsTest : public FrameFixture
{
protected:
    // Every test starts from a fresh server: the state files of the one before must not stand in
    // for its tree.
    AdminCommandsTest() : server({"--log-requests", RequestLogPath()})
    {
        QDir(QString::fromStdString(tvn::GetStateFolder())).removeRecursively();
    }

    static std::string RequestLogPath()
    {
        // One log per test: the tests of this program share their temporary folder.
        return std::string(std::getenv("TMPDIR")) + "/" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-requests.jsonl";
    }

    void LogIn()
    {
        MakeFrame();
        ExpectConnectAndLogin(server.Port(), "alice", server.Password());
        Core().RunCommand(IdConnectToServer);
        ASSERT_TRUE(WaitLoggedIn());
        ASSERT_TRUE(WaitIdle());
        ASSERT_NE(Core().Tree().Root(), nullptr);
    }

    // Selects the project in the tree and waits for its file list.
    void SelectProject(const std::string &path)
    {
        frame->SelectProjectPath(path);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Core().BusyLevel() == 0 && tvn::FindProjectNode(Core().Tree(), path) &&
                                                 tvn::FindProjectNode(Core().Tree(), path)->listingLoaded; },
                                    guitest::kWaitMs));
        Core().SetFocusedPane(FocusedPane::ProjectTree);
    }

    void SelectRows(std::initializer_list<const char *> names)
    {
        CFileListCtrl &list = *frame->FileView().List();
        list.clearSelection();
        for (const char *name : names) {
            const auto rows = list.findItems(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
            ASSERT_EQ(rows.size(), 1) << name;
            rows.front()->setSelected(true);
        }
        Core().SetFocusedPane(FocusedPane::FileList);
    }

    // The project tree as the state file holds it now.
    tvn::ProjectTree StateFileTree()
    {
        tvn::ProjectTree tree;
        platform::FileStamp stamp;
        tvn::StateFileHandle file;
        tvn::OpenStateFile(tree, Core().Session().currentHost, Core().Session().database, *app.stateMutex,
                           stamp, false, file);
        std::vector<tvn::StateMessage> messages;
        tvn::SaveStateFile(tree, "$/", false, *app.stateMutex, stamp, file, messages);
        return tree;
    }

    // The request codes the server was sent, in order, each with its "Project" and "File".
    std::vector<std::string> SentRequests(int fromCode = 103)
    {
        std::ifstream log(RequestLogPath());
        std::vector<std::string> sent;
        std::string line;
        while (std::getline(log, line)) {
            const size_t at = line.find("\"code\":");
            const int code = std::stoi(line.substr(at + 7));
            if (code < fromCode || code == 123)
                continue;
            auto header = [&](const std::string &name) {
                const size_t start = line.find("[\"" + name + "\",\"");
                if (start == std::string::npos)
                    return std::string();
                const size_t value = start + name.size() + 5;
                return line.substr(value, line.find('"', value) - value);
            };
            std::string text = std::to_string(code) + " " + header("Project");
            if (line.find("[\"File\",") != std::string::npos)
                text += " " + header("File");
            sent.push_back(text);
        }
        return sent;
    }

    // Gives the target this working folder, opens the share dialog on it and chooses $/Docs as
    // the source, once the dialog has its listing.
    CShareDlg *OpenShareOfDocsInto(const std::string &target, const std::string &folder)
    {
        QDir().mkpath(QString::fromStdString(folder));
        EXPECT_TRUE(tvn::SetProjectWorkingFolder(tvn::FindTreeItemByPath(Core().Tree(), target), folder));
        SelectProject(target);
        Core().RunCommand(IdShare);
        CShareDlg *share = Core().Admin().ShareDialog();
        if (!share) {
            ADD_FAILURE() << "no share dialog";
            return nullptr;
        }
        auto *projects = share->findChild<QTreeWidget *>("1005");
        const auto docs = projects->findItems("Docs", Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(docs.size(), 1);
        if (docs.size() != 1)
            return nullptr;
        EXPECT_TRUE(WaitIdle());
        projects->setCurrentItem(docs.front());
        return share;
    }

    // Drags the local paths over the view with this object name and drops them on the row with
    // this text, or below the last row when there is none, as a file manager would.
    void DropOn(const char *viewName, const char *rowText, const std::vector<std::string> &paths)
    {
        frame->show();
        auto *view = frame->findChild<QTreeWidget *>(viewName);
        ASSERT_NE(view, nullptr) << viewName;
        QPoint at(5, view->viewport()->height() - 2);
        if (rowText) {
            const auto rows = view->findItems(rowText, Qt::MatchFixedString | Qt::MatchRecursive);
            ASSERT_EQ(rows.size(), 1) << rowText;
            at = view->visualItemRect(rows.front()).center();
        }
        QMimeData data;
        QList<QUrl> urls;
        for (const std::string &path : paths)
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
        data.setUrls(urls);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &drop);
    }

    // A folder "kit" with a file and a sub-folder with a file, and two loose files, under TMPDIR.
    struct DropSource
    {
        std::string kit, one, two;
    };
    static DropSource MakeDropSource()
    {
        const std::string top = std::string(std::getenv("TMPDIR")) + "/dropped";
        const DropSource source{top + "/kit", top + "/one.txt", top + "/two.txt"};
        QDir().mkpath(QString::fromStdString(source.kit + "/inner"));
        std::ofstream(source.kit + "/a.txt") << "a";
        std::ofstream(source.kit + "/inner/b.txt") << "b";
        std::ofstream(source.one) << "1";
        std::ofstream(source.two) << "2";
        return source;
    }

    tvntest::TestServer server;
};

TEST_F(AdminCommandsTest, CreateProjectAddsItToTheTreeAndTheStateFileAndRefusesATakenName)
{
    LogIn();
    SelectProject("$/Docs");
    prompts.ExpectDialog("146", [](QDialog &dialog) {
        SetText(dialog, "1026", "Manuals");
        return Press(dialog, "1");
    });
    Core().RunCommand(IdCreateProject);
    ASSERT_TRUE(WaitForLog("创建项目: $/Docs/Manuals"));
    ASSERT_TRUE(WaitIdle());
    EXPECT_NE(tvn::FindTreeItemByPath(Core().Tree(), "$/Docs/Manuals"), nullptr);
    EXPECT_NE(tvn::FindTreeItemByPath(StateFileTree(), "$/Docs/Manuals"), nullptr);

    // The same name again (other case) is refused before anything is sent.
    const size_t sentBefore = SentRequests().size();
    prompts.ExpectDialog("146", [](QDialog &dialog) {
        SetText(dialog, "1026", "manuals");
        return Press(dialog, "1");
    });
    prompts.ExpectMessage(std::string("manuals") + AdminCommands::kAlreadyExistsSuffix);
    Core().RunCommand(IdCreateProject);
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(SentRequests().size(), sentBefore);
}

TEST_F(AdminCommandsTest, PermanentDeleteOfSeveralRowsAsksOnceAndSendsOneRequestEach)
{
    LogIn();
    SelectProject("$/Library");
    SelectRows({"license.txt", "changes.txt"});
    prompts.ExpectDialog("152", [](QDialog &dialog) {
        dialog.show();
        EXPECT_EQ(dialog.findChild<QLineEdit *>("1040")->text().toStdString(), "\"changes.txt\" \"license.txt\"");
        dialog.findChild<QCheckBox *>("1039")->setChecked(true);
        return Press(dialog, "1");
    });
    prompts.ExpectMessage(AdminCommands::kDestroyQuestion, ui::IdYes);
    Core().RunCommand(IdDelete);
    ASSERT_TRUE(WaitForLog("删除文件: $/Library/license.txt"));
    ASSERT_TRUE(WaitForLog("删除文件: $/Library/changes.txt"));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(tvn::FindProjectNode(Core().Tree(), "$/Library")->files.empty());
    EXPECT_EQ(frame->FileView().List()->topLevelItemCount(), 0);
    EXPECT_TRUE(tvn::FindProjectNode(StateFileTree(), "$/Library")->files.empty());
}

TEST_F(AdminCommandsTest, DeleteAndRenameOfProjectsFollowInTheTree)
{
    LogIn();
    SelectProject("$/Library/src");
    prompts.ExpectDialog("152", [](QDialog &dialog) {
        dialog.show();
        return Press(dialog, "1");
    });
    prompts.ExpectMessage(AdminCommands::kDeleteQuestion, ui::IdYes);
    Core().RunCommand(IdDelete);
    ASSERT_TRUE(WaitForLog("删除项目: $/Library/src"));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(tvn::FindTreeItemByPath(Core().Tree(), "$/Library/src"), nullptr);
    EXPECT_EQ(tvn::FindTreeItemByPath(StateFileTree(), "$/Library/src"), nullptr);

    SelectProject("$/Docs");
    prompts.ExpectDialog("153", [](QDialog &dialog) {
        SetText(dialog, "1028", "Guides");
        return Press(dialog, "1");
    });
    Core().RunCommand(IdRename);
    ASSERT_TRUE(WaitForLog("$/DocsrenamedGuides"));
    ASSERT_TRUE(WaitIdle());
    EXPECT_NE(tvn::FindTreeItemByPath(Core().Tree(), "$/Guides"), nullptr);
    EXPECT_EQ(frame->SelectedProjectPath(), "$/Guides");
    EXPECT_NE(tvn::FindTreeItemByPath(StateFileTree(), "$/Guides"), nullptr);
}

TEST_F(AdminCommandsTest, LabelRenameAndDeployOfFilesUpdateTheList)
{
    LogIn();
    SelectProject("$/Docs");
    const tvn::FileEntry *guide = Core().FindEntry("$/Docs", "guide.txt");
    ASSERT_NE(guide, nullptr);
    const int versionBefore = guide->serverVersion;
    SelectRows({"guide.txt"});
    prompts.ExpectDialog("151", [](QDialog &dialog) {
        SetText(dialog, "1034", "R2");
        return Press(dialog, "1");
    });
    Core().RunCommand(IdLabel);
    ASSERT_TRUE(WaitForLog("$/Docs/guide.txt标签 \"R2\""));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Core().FindEntry("$/Docs", "guide.txt")->serverVersion, versionBefore + 1);

    SelectRows({"guide.txt"});
    prompts.ExpectDialog("153", [](QDialog &dialog) {
        SetText(dialog, "1028", "start.txt");
        return Press(dialog, "1");
    });
    Core().RunCommand(IdRename);
    ASSERT_TRUE(WaitForLog("$/Docs/guide.txtrenamedstart.txt"));
    ASSERT_TRUE(WaitIdle());
    EXPECT_NE(Core().FindEntry("$/Docs", "start.txt"), nullptr);
    EXPECT_EQ(frame->FileView().List()->findItems("start.txt", Qt::MatchFixedString).size(), 1);

    // A project with a deploy folder: its file goes there.
    app.settings.projectDeploy = false;
    SelectProject("$/Website");
    SelectRows({"index.html"});
    Core().RunCommand(IdWebDeploy);
    ASSERT_TRUE(WaitForLog("$/Website/index.html部署。"));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(SentRequests().back(), "120 $/Website index.html");
}

TEST_F(AdminCommandsTest, CloakIsSavedInTheStateFileWithoutARequest)
{
    LogIn();
    SelectProject("$/Website");
    const size_t sentBefore = SentRequests().size();
    Core().RunCommand(IdCloakProject);
    const tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(Core().Tree(), "$/Website");
    EXPECT_TRUE(item->Node().cloaked);
    EXPECT_EQ(item->image, tvn::project_image::For(true, item->Node().deploy));
    // The main window's tree shows the faded folder at once.
    const QTreeWidgetItem *row = frame->ProjectView().currentItem();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(0).toStdString(), "Website");
    EXPECT_EQ(StripPositionShown(*row), item->image);
    EXPECT_EQ(StripPositionShown(*row, QIcon::Selected), item->selectedImage);
    EXPECT_FALSE(Core().HoldsStateLock());
    EXPECT_TRUE(tvn::FindProjectNode(StateFileTree(), "$/Website")->cloaked);
    EXPECT_EQ(SentRequests().size(), sentBefore);
}

TEST_F(AdminCommandsTest, AddingAFolderTreeCreatesEachProjectBeforeItsFiles)
{
    LogIn();
    const std::string local = std::string(std::getenv("TMPDIR")) + "/kit";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(local + "/inner")));
    std::ofstream(local + "/a.txt") << "a";
    std::ofstream(local + "/inner/b.txt") << "b";
    ASSERT_EQ(symlink("/etc", (local + "/etc-link").c_str()), 0);
    SelectProject("$/Docs");
    prompts.ExpectDialog(CAddFilesDlg::kTemplateId, [&](QDialog &browser) {
        browser.show();
        auto *tree = browser.findChild<QTreeWidget *>("1005");
        // Choose the folder itself: nothing in the to-add list makes OK offer the folder.
        QTreeWidgetItem *row = tree->topLevelItem(0);
        for (const QString &part : QString::fromStdString(local).split('/', Qt::SkipEmptyParts)) {
            row->setExpanded(true);
            QTreeWidgetItem *next = nullptr;
            for (int i = 0; i < row->childCount(); ++i)
                if (row->child(i)->text(0) == part)
                    next = row->child(i);
            EXPECT_NE(next, nullptr) << part.toStdString();
            if (!next)
                return int(ui::IdCancel);
            row = next;
        }
        tree->setCurrentItem(row);
        return Press(browser, "1");
    });
    prompts.ExpectDialog("162", [](QDialog &folder) {
        folder.findChild<QCheckBox *>("1050")->setChecked(true);
        folder.findChild<QPlainTextEdit *>("1017")->setPlainText("the kit");
        return Press(folder, "1");
    });
    Core().RunCommand(IdAddFiles);
    ASSERT_TRUE(WaitForLog("创建项目: $/Docs/kit/inner"));
    ASSERT_TRUE(WaitIdle());
    const std::vector<std::string> sent = SentRequests();
    const std::vector<std::string> expected = {"103 $/Docs/kit", "104 $/Docs/kit a.txt", "103 $/Docs/kit/inner",
                                               "104 $/Docs/kit/inner b.txt"};
    ASSERT_GE(sent.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(sent.end() - expected.size(), sent.end()), expected);
    EXPECT_NE(tvn::FindTreeItemByPath(Core().Tree(), "$/Docs/kit/inner"), nullptr);
}

TEST_F(AdminCommandsTest, MoveOfAProjectIsSentToTheChosenTarget)
{
    LogIn();
    SelectProject("$/Docs");
    prompts.ExpectDialog("194", [](QDialog &dialog) {
        dialog.show();
        auto *tree = dialog.findChild<QTreeWidget *>("1190");
        const auto rows = tree->findItems("Library", Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(rows.size(), 1);
        if (rows.empty())
            return int(ui::IdCancel);
        tree->setCurrentItem(rows.front());
        return Press(dialog, "1");
    });
    Core().RunCommand(IdMove);
    ASSERT_TRUE(WaitForLog("移动 $/Docs 到 $/Library"));
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tvn::FindTreeItemByPath(Core().Tree(), "$/Library/Docs") != nullptr; },
                                guitest::kWaitMs));
}

TEST_F(AdminCommandsTest, SharedFileArrivesInTheTargetAndABranchSeversTheShare)
{
    LogIn();
    const std::string folder = std::string(std::getenv("TMPDIR")) + "/site";
    CShareDlg *share = OpenShareOfDocsInto("$/Website", folder);
    ASSERT_NE(share, nullptr);
    auto *files = share->findChild<QListWidget *>("1020");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !files->findItems("guide.txt", Qt::MatchExactly).isEmpty(); },
                                guitest::kWaitMs));
    ASSERT_TRUE(WaitIdle());
    files->findItems("guide.txt", Qt::MatchExactly).front()->setSelected(true);
    share->findChild<QPushButton *>("1022")->click();
    share->findChild<QPushButton *>("1")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Core().FindEntry("$/Website", "guide.txt") != nullptr && Core().BusyLevel() == 0; },
                                guitest::kWaitMs));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(folder + "/guide.txt")));
    EXPECT_EQ(Core().Admin().ShareDialog(), nullptr);

    // $/Docs/license.txt is shared with $/Library; a branch makes it a file of its own.
    SelectProject("$/Docs");
    ASSERT_TRUE(Core().FindEntry("$/Docs", "license.txt")->shared);
    SelectRows({"license.txt"});
    prompts.ExpectDialog(CAddFilesCommentDlg::kTemplateId, [](QDialog &comment) {
        comment.findChild<QPlainTextEdit *>("1017")->setPlainText("our own copy");
        return Press(comment, "1");
    });
    Core().RunCommand(IdBranch);
    ASSERT_TRUE(WaitForLog("$/Docs/license.txt branched"));
    ASSERT_TRUE(WaitIdle());
    EXPECT_FALSE(Core().FindEntry("$/Docs", "license.txt")->shared);
    EXPECT_EQ(SentRequests().back(), "121 $/Docs license.txt");
}

TEST_F(AdminCommandsTest, ASharedProjectBringsItsFilesAndItsBranchSeversEachShare)
{
    LogIn();
    const std::string folder = std::string(std::getenv("TMPDIR")) + "/portal";
    CShareDlg *share = OpenShareOfDocsInto("$/Website", folder);
    ASSERT_NE(share, nullptr);
    // Nothing in the to-share list: OK shares the chosen project under the name it is given.
    prompts.ExpectDialog(CCreateProjectDlg::kTemplateId, [](QDialog &name) {
        name.show();
        return Press(name, "1");
    });
    share->findChild<QPushButton *>("1")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tvn::FindTreeItemByPath(Core().Tree(), "$/Website/Docs") != nullptr &&
                                             Core().BusyLevel() == 0; },
                                guitest::kWaitMs));
    EXPECT_EQ(SentRequests(125), (std::vector<std::string>{"125 $/Docs "}));
    EXPECT_TRUE(LogContains("File $/Website/Docs/guide.txt shared to $/Website"));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(folder + "/Docs/guide.txt")));
    EXPECT_NE(tvn::FindTreeItemByPath(StateFileTree(), "$/Website/Docs"), nullptr);

    SelectProject("$/Website/Docs");
    const tvn::ProjectNode *node = tvn::FindProjectNode(Core().Tree(), "$/Website/Docs");
    std::vector<std::string> expected;
    for (const auto &entry : node->files) {
        EXPECT_TRUE(entry->shared) << entry->name;
        expected.push_back("121 $/Website/Docs " + entry->name);
    }
    ASSERT_FALSE(expected.empty());
    prompts.ExpectDialog(CAddFilesCommentDlg::kTemplateId, [](QDialog &comment) {
        comment.findChild<QPlainTextEdit *>("1017")->setPlainText("the portal's own docs");
        return Press(comment, "1");
    });
    Core().RunCommand(IdBranch);
    ASSERT_TRUE(WaitForLog("$/Website/Docs/guide.txt branched"));
    ASSERT_TRUE(WaitIdle());
    std::vector<std::string> branched;
    for (const std::string &sent : SentRequests(121))
        if (sent.rfind("121 ", 0) == 0)
            branched.push_back(sent);
    EXPECT_EQ(branched, expected);
    for (const auto &entry : tvn::FindProjectNode(Core().Tree(), "$/Website/Docs")->files)
        EXPECT_FALSE(entry->shared) << entry->name;
}

}  // namespace

TEST_F(AdminCommandsTest, DropOnATreeRowAddsIntoThatProjectAskingOncePerKind)
{
    LogIn();
    const DropSource source = MakeDropSource();
    ASSERT_EQ(frame->SelectedProjectPath(), "$/");
    // The files' comment is asked at the first file, the folders' at the first folder; the second
    // file goes without a prompt. The target is the row under the drop, not the selected one.
    prompts.ExpectDialog(CAddFilesCommentDlg::kTemplateId, [](QDialog &comment) {
        comment.findChild<QPlainTextEdit *>("1017")->setPlainText("loose files");
        return Press(comment, "1");
    });
    prompts.ExpectDialog(CAddFolderDlg::kTemplateId, [](QDialog &folder) {
        folder.findChild<QCheckBox *>("1050")->setChecked(true);
        return Press(folder, "1");
    });
    DropOn("ProjectView", "Docs", {source.one, source.kit, source.two});
    EXPECT_TRUE(prompts.Done());
    ASSERT_TRUE(WaitForLog("创建项目: $/Docs/kit/inner"));
    ASSERT_TRUE(WaitIdle());
    const std::vector<std::string> expected = {"104 $/Docs one.txt",          "103 $/Docs/kit",
                                               "104 $/Docs/kit a.txt",        "103 $/Docs/kit/inner",
                                               "104 $/Docs/kit/inner b.txt", "104 $/Docs two.txt"};
    const std::vector<std::string> sent = SentRequests();
    ASSERT_GE(sent.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(sent.end() - expected.size(), sent.end()), expected);
    EXPECT_NE(tvn::FindTreeItemByPath(Core().Tree(), "$/Docs/kit/inner"), nullptr);
    const tvn::ProjectNode *docs = tvn::FindProjectNode(Core().Tree(), "$/Docs");
    EXPECT_TRUE(docs && docs->FindFile("one.txt") && docs->FindFile("two.txt"));
}

TEST_F(AdminCommandsTest, DropOnTheListAddsToTheSelectedProjectAndCancelOrATakenNameStopsIt)
{
    LogIn();
    const DropSource source = MakeDropSource();
    SelectProject("$/Website");
    const size_t sentBefore = SentRequests().size();

    // Cancel at the folders' prompt ends the whole drop: the file after it is not added.
    prompts.ExpectDialog(CAddFolderDlg::kTemplateId, [](QDialog &folder) { return Press(folder, "2"); });
    DropOn("FileList", nullptr, {source.kit, source.one});
    EXPECT_TRUE(prompts.Done());
    // Beside every row of the tree there is no project to drop on: nothing is asked.
    DropOn("ProjectView", nullptr, {source.one});
    EXPECT_EQ(SentRequests().size(), sentBefore);

    // A folder named like an existing sub-project is refused; the file still goes.
    const std::string images = std::string(std::getenv("TMPDIR")) + "/dropped/images";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(images)));
    prompts.ExpectDialog(CAddFolderDlg::kTemplateId, [](QDialog &folder) { return Press(folder, "1"); });
    prompts.ExpectMessage(std::string("images") + AdminCommands::kAlreadyExistsSuffix);
    prompts.ExpectDialog(CAddFilesCommentDlg::kTemplateId, [](QDialog &comment) { return Press(comment, "1"); });
    DropOn("FileList", nullptr, {images, source.two});
    EXPECT_TRUE(prompts.Done());
    ASSERT_TRUE(WaitIdle());
    const std::vector<std::string> sent = SentRequests();
    EXPECT_EQ(std::vector<std::string>(sent.begin() + sentBefore, sent.end()),
              std::vector<std::string>{"104 $/Website two.txt"});
    EXPECT_NE(frame->FileView().List()->FindRow("two.txt"), nullptr);
}
