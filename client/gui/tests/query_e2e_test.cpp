// The reading windows against tvnserver on 127.0.0.1: file and project history with their
// reports, details, get, compare and pin from the history window.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <fstream>
#include <map>
#include <sstream>

#include "fake_program.h"
#include "frame_fixture.h"
#include "history_dlg.h"
#include "properties_dlg.h"
#include "status_search_dlg.h"
#include "strip_pictures.h"
#include "wire_codes.h"
#include "wire_message.h"
#include "list_ctrl_ex.h"
#include "platform/file_attributes.h"
#include "platform/private_temp_folder.h"
#include "test_server.h"
#include "tree_paths.h"

using guitest::FrameFixture;
using guitest::Press;

namespace {

std::string ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Fixture(const std::string &name)
{
    return std::string(TVN_GUI_FIXTURES) + "/" + name;
}

class QueryTest : public FrameFixture
{
protected:
    explicit QueryTest(std::vector<tvntest::ReplyScriptFile> scripts = {}) : server({}, std::move(scripts)) {}

    void LogIn()
    {
        MakeFrame();
        ExpectConnectAndLogin(server.Port(), "alice", server.Password());
        Core().RunCommand(IdConnectToServer);
        ASSERT_TRUE(WaitLoggedIn());
        ASSERT_TRUE(WaitIdle());
    }

    CHistoryDlg *WaitHistory()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Core().historyDialog.isNull(); }, guitest::kWaitMs));
        return Core().historyDialog.data();
    }

    void Select(CHistoryDlg &dialog, std::initializer_list<int> rows)
    {
        dialog.List()->clearSelection();
        for (int row : rows)
            dialog.List()->topLevelItem(row)->setSelected(true);
    }

    QPushButton *Button(CHistoryDlg &dialog, int id) { return dialog.GetControl<QPushButton>(id); }

    tvntest::TestServer server;
};

// Two rows with a quote and markup in the comment and the label, the second commented only
// through its label.
std::string HistoryScript()
{
    const std::string body = ReadAll(Fixture("history_204.body"));
    return "ANSWER always\nREPLY 204 " + std::to_string(body.size()) + "\nFile:guide.txt\nProject:$/Docs\n\n" +
           body + "\n";
}

class ScriptedHistoryTest : public QueryTest
{
protected:
    ScriptedHistoryTest() : QueryTest({{108, HistoryScript()}}) {}
};

TEST_F(ScriptedHistoryTest, FileHistoryFillsTheWindowAndSavesEachReport)
{
    LogIn();
    Core().RequestFileHistory("$/Docs", "guide.txt");
    CHistoryDlg *dialog = WaitHistory();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(dialog->windowTitle().toStdString(), "历史 guide.txt");
    CListCtrlEx &list = *dialog->List();
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(4).toStdString(), "says \"hi\" <b>&amp;</b> second line");
    EXPECT_EQ(StripPositionShown(*list.topLevelItem(0)), CHistoryDlg::kImageLabel);
    EXPECT_EQ(list.topLevelItem(1)->text(4).toStdString(), "first note");  // the label's comment

    QTemporaryDir out;
    for (const char *name : {"history_report.csv", "history_report.txt", "history_report.html"}) {
        const std::string path = out.filePath(name).toStdString();
        prompts.ExpectFileName([path](const ui::FileNameSpec &spec) {
            EXPECT_EQ(spec.initialPath, "Docs_report.csv");
            return std::optional<std::string>(path);
        });
        Button(*dialog, CHistoryDlg::kIdReport)->click();
        EXPECT_EQ(ReadAll(path), ReadAll(Fixture(name))) << name;
    }
    const std::string upper = out.filePath("r.CSV").toStdString();
    prompts.ExpectFileName([upper](const ui::FileNameSpec &) { return std::optional<std::string>(upper); });
    prompts.ExpectMessage("未知扩展名");
    Button(*dialog, CHistoryDlg::kIdReport)->click();
    EXPECT_FALSE(platform::FileExists(upper));

    // Details show the row's label, action and comment with its line break.
    Select(*dialog, {0});
    prompts.ExpectDialog("148", [](QDialog &details) {
        EXPECT_EQ(details.findChild<QLineEdit *>("1034")->text().toStdString(), "REL \"1\"");
        EXPECT_EQ(details.findChild<QLineEdit *>("1035")->text().toStdString(), "Checked in");
        EXPECT_EQ(details.findChild<QPlainTextEdit *>("1017")->toPlainText().toStdString(),
                  "says \"hi\" <b>&amp;</b>\nsecond line");
        return Press(details, "1");
    });
    Button(*dialog, CHistoryDlg::kIdDetails)->click();
    EXPECT_TRUE(prompts.Done());
}

TEST_F(ScriptedHistoryTest, ButtonsFollowTheSelection)
{
    LogIn();
    Core().RequestFileHistory("$/Docs", "guide.txt");
    CHistoryDlg *dialog = WaitHistory();
    ASSERT_NE(dialog, nullptr);
    const struct { std::initializer_list<int> rows; bool details, get, diff; } cases[] = {
        {{}, false, false, false}, {{0}, true, true, true}, {{0, 1}, false, false, true}};
    for (const auto &c : cases) {
        Select(*dialog, c.rows);
        EXPECT_EQ(Button(*dialog, CHistoryDlg::kIdDetails)->isEnabled(), c.details);
        EXPECT_EQ(Button(*dialog, CHistoryDlg::kIdGet)->isEnabled(), c.get);
        EXPECT_EQ(Button(*dialog, CHistoryDlg::kIdDiff)->isEnabled(), c.diff);
        // No entry for the file in the model: pinning is not offered.
        EXPECT_FALSE(Button(*dialog, CHistoryDlg::kIdPin)->isEnabled());
    }
}

TEST_F(QueryTest, ProjectHistoryFromTheTreeAndItsGetByLabel)
{
    LogIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tvn::FindTreeItemByPath(Core().Tree(), "$/Website"); }, guitest::kWaitMs));
    frame->SelectProjectPath("$/Website");
    prompts.ExpectDialog("163", [](QDialog &options) { return Press(options, "1"); });
    Core().OnShowHistory();
    CHistoryDlg *dialog = WaitHistory();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(dialog->windowTitle().toStdString(), "历史 $/Website");
    EXPECT_GE(dialog->List()->topLevelItemCount(), 1);
    EXPECT_TRUE(Button(*dialog, CHistoryDlg::kIdDiff)->isHidden());
    EXPECT_EQ(CHistoryDlg::ItemPath("$/Website", "images"), "$/Website/images");
    EXPECT_EQ(CHistoryDlg::ItemPath("$/Website", "$/Other"), "$/Website");
    EXPECT_EQ(CHistoryDlg::ItemPath("$/", "a"), "$/a");
}

TEST_F(QueryTest, PinAndUnpinFromTheFileHistory)
{
    LogIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tvn::FindTreeItemByPath(Core().Tree(), "$/Library"); }, guitest::kWaitMs));
    tvn::FileEntry *entry = tvn::FindTreeItemByPath(Core().Tree(), "$/Library")->Node().FindOrAddFile("changes.txt");
    entry->pinStatus = 1;
    entry->serverVersion = 1;
    Core().RequestFileHistory("$/Library", "changes.txt");
    CHistoryDlg *dialog = WaitHistory();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitIdle());
    QPushButton *pin = Button(*dialog, CHistoryDlg::kIdPin);
    EXPECT_EQ(pin->text().toStdString(), "解钉");
    const QTreeWidgetItem &versionOne = *dialog->List()->topLevelItem(dialog->List()->topLevelItemCount() - 1);
    ASSERT_EQ(versionOne.text(0).toStdString(), "1");
    EXPECT_EQ(StripPositionShown(versionOne), CHistoryDlg::kImagePinned);
    ASSERT_TRUE(pin->isEnabled());
    pin->click();
    ASSERT_TRUE(WaitForLog("解钉文件: $/Library/changes.txt"));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(pin->text().toStdString(), "钉住(&P)");
    EXPECT_EQ(entry->pinStatus, -1);
    EXPECT_EQ(StripPositionShown(versionOne), CHistoryDlg::kImagePlain);

    Select(*dialog, {dialog->List()->topLevelItemCount() - 1});
    pin->click();
    ASSERT_TRUE(WaitForLog("Pinned $/Library/changes.txt到版本 1"));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(pin->text().toStdString(), "解钉");
    EXPECT_EQ(StripPositionShown(versionOne), CHistoryDlg::kImagePinned);
}

TEST_F(QueryTest, CompareTwoVersionsFromTheHistoryInTheDiffProgram)
{
    guitest::FakeProgram diff;
    app.settings.diffProgram = diff.Path();
    LogIn();
    Core().RequestFileHistory("$/Website", "index.html");
    CHistoryDlg *dialog = WaitHistory();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitIdle());
    ASSERT_GE(dialog->List()->topLevelItemCount(), 3);
    Select(*dialog, {0, 2});
    Button(*dialog, CHistoryDlg::kIdDiff)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return diff.Ran(); }, guitest::kWaitMs));
    const std::vector<std::string> argv = diff.Arguments();
    ASSERT_EQ(argv.size(), 2u);
    // The older version on the left, each in its own name in one private folder.
    EXPECT_NE(argv[0].find("/Version_1_index.html"), std::string::npos) << argv[0];
    EXPECT_NE(argv[1].find("/Version_3_index.html"), std::string::npos) << argv[1];
    ASSERT_TRUE(QTest::qWaitFor([&] { return !platform::FileExists(argv[0]); }, guitest::kWaitMs));
    EXPECT_FALSE(Core().Jobs().diff.has_value());
}

}  // namespace

namespace {

TEST_F(QueryTest, MyOpenBugsAsksForTheBugTrackingAccountThenLists)
{
    LogIn();
    // The first 131 is answered with 423; the resent copy carries the account.
    prompts.ExpectDialog("199", [&](QDialog &login) {
        guitest::SetText(login, "1226", "alice");
        guitest::SetText(login, "1227", server.Password());
        return Press(login, "1");
    });
    int listed = -1;
    std::vector<std::string> projects;
    prompts.ExpectDialog("197", [&](QDialog &bugs) {
        auto *list = bugs.findChild<CListCtrlEx *>("1210");
        auto *project = bugs.findChild<QComboBox *>("1211");
        listed = list->topLevelItemCount();
        for (int i = 0; i < project->count(); ++i)
            projects.push_back(project->itemText(i).toStdString());
        // "(None)" is no milestone of its own.
        EXPECT_EQ(bugs.findChild<QComboBox *>("1130")->count(), 1);
        list->topLevelItem(0)->setSelected(true);
        return Press(bugs, "1");
    });
    Core().RunCommand(IdMyOpenBugs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.Done(); }, guitest::kWaitMs));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(listed, 2);  // alice's two open bugs of the demo
    EXPECT_EQ(projects, (std::vector<std::string>{"All Projects", "Website"}));
}

}  // namespace

namespace {

class PropertiesTest : public QueryTest
{
protected:
    CPropertiesDlg *ShowProperties(const std::string &project)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return tvn::FindTreeItemByPath(Core().Tree(), project); }, guitest::kWaitMs));
        frame->SelectProjectPath(project);
        // Selecting a project whose files are not listed yet asks for them; the command waits.
        EXPECT_TRUE(WaitIdle());
        Core().SetFocusedPane(FocusedPane::ProjectTree);
        Core().RunCommand(IdProperties);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Core().propertiesDialog.isNull(); }, guitest::kWaitMs));
        EXPECT_TRUE(WaitIdle());
        return Core().propertiesDialog.data();
    }
};

TEST_F(PropertiesTest, ProjectPropertiesRecoverTheNamedRowAndPurgeAsksFirst)
{
    LogIn();
    CPropertiesDlg *sheet = ShowProperties("$/Docs");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(LogContains("正在接收项目属性: $/Docs"));
    EXPECT_EQ(sheet->Tabs()->count(), 2);
    auto *deleted = sheet->findChild<QListWidget *>("1158");
    ASSERT_NE(deleted, nullptr);
    ASSERT_EQ(deleted->count(), 1);
    EXPECT_EQ(deleted->item(0)->text().toStdString(), "old.txt");
    auto *recover = sheet->findChild<QPushButton *>("1175");
    auto *purge = sheet->findChild<QPushButton *>("1176");
    ASSERT_TRUE(recover->isEnabled());

    prompts.ExpectMessage("清理操作不能撤销，信息可能永久丢失! 要继续吗?", ui::IdNo);
    purge->click();
    EXPECT_TRUE(prompts.Done());
    EXPECT_TRUE(purge->isEnabled());
    EXPECT_EQ(Core().BusyLevel(), 0);  // nothing was sent

    recover->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return deleted->count() == 0; }, guitest::kWaitMs));
    ASSERT_TRUE(WaitIdle());
    sheet->close();
    // The recovered file is back on the server: the project lists no deleted item now.
    CPropertiesDlg *again = ShowProperties("$/Docs");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->findChild<QListWidget *>("1158")->count(), 0);
    EXPECT_FALSE(again->findChild<QPushButton *>("1175")->isEnabled());
}

TEST_F(PropertiesTest, FilePropertiesListCheckoutsAndLinks)
{
    LogIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tvn::FindTreeItemByPath(Core().Tree(), "$/Library/src"); }, guitest::kWaitMs));
    frame->SelectProjectPath("$/Library/src");
    // The file list belongs to the list pane: the request is sent as the command would.
    Core().BeginOperation(true);
    auto request = std::make_unique<WireMessage>();
    request->code = wire::Interactive;
    request->AddHeader("Project", "$/Library/src");
    request->AddHeader("File", "util.c");
    ASSERT_TRUE(Core().SendRequest(std::move(request)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Core().propertiesDialog.isNull(); }, guitest::kWaitMs));
    CPropertiesDlg *sheet = Core().propertiesDialog.data();
    EXPECT_EQ(sheet->Tabs()->count(), 3);  // the demo server announces the extended build
    auto *users = sheet->findChild<QListWidget *>("1144");
    ASSERT_NE(users, nullptr);
    ASSERT_EQ(users->count(), 1);
    EXPECT_EQ(users->item(0)->text().toStdString(), "bob");
    EXPECT_EQ(sheet->findChild<QLineEdit *>("1026")->text().toStdString(), "$/Library/src");
    EXPECT_TRUE(sheet->findChild<QLabel *>("1146")->isHidden());
    EXPECT_EQ(sheet->findChild<QPushButton *>("1")->text().toStdString(), "Close");
}

}  // namespace

namespace {

TEST_F(QueryTest, CheckedOutSearchOverAllProjectsAsksTheServer)
{
    LogIn();
    prompts.ExpectDialog("170", [](QDialog &criteria) {
        // The server's search: refresh first is not offered, the user field is.
        EXPECT_FALSE(criteria.findChild<QCheckBox *>("1196")->isEnabled());
        EXPECT_TRUE(criteria.findChild<QLineEdit *>("1198")->isEnabled());
        EXPECT_TRUE(criteria.findChild<QRadioButton *>("1084")->isChecked());
        criteria.findChild<QRadioButton *>("1085")->setChecked(true);
        criteria.findChild<QCheckBox *>("1050")->setChecked(true);
        EXPECT_FALSE(criteria.findChild<QLineEdit *>("1198")->isEnabled());
        return Press(criteria, "1");
    });
    Core().RunCommand(IdStatusSearch);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Core().searchResultsDialog.isNull(); }, guitest::kWaitMs));
    ASSERT_TRUE(WaitIdle());
    CSearchResultsDlg *results = Core().searchResultsDialog.data();
    EXPECT_EQ(results->windowTitle().toStdString(), "状态搜索: 签出 $/");
    CListCtrlEx &list = *results->List();
    EXPECT_EQ(list.columnCount(), 2);
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(0).toStdString(), "$/Library/src/util.c");
    EXPECT_EQ(StripPositionShown(*list.topLevelItem(0)), ImageStrip::kCheckedOutFile);
    // Another user's check-out: no check-in, no undo, no merge (no working folder); check-out.
    list.topLevelItem(0)->setSelected(true);
    auto enabled = [&](int id) { return results->findChild<QPushButton *>(QString::number(id))->isEnabled(); };
    EXPECT_FALSE(enabled(CSearchResultsDlg::kIdCheckIn));
    EXPECT_FALSE(enabled(CSearchResultsDlg::kIdUndoCheckOut));
    EXPECT_FALSE(enabled(CSearchResultsDlg::kIdMerge));
    EXPECT_TRUE(enabled(CSearchResultsDlg::kIdCheckOut));
    EXPECT_TRUE(enabled(CSearchResultsDlg::kIdHistory));
    EXPECT_TRUE(results->findChild<QPushButton *>("1002")->isHidden());

    results->findChild<QPushButton *>("1106")->click();
    ASSERT_NE(WaitHistory(), nullptr);
    EXPECT_EQ(Core().historyDialog->windowTitle().toStdString(), "历史 util.c");
}

TEST_F(QueryTest, LocalSearchListsOneColumnFromTheModel)
{
    LogIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tvn::FindTreeItemByPath(Core().Tree(), "$/Docs"); }, guitest::kWaitMs));
    QTemporaryDir working;
    tvn::ProjectTreeItem *docs = tvn::FindTreeItemByPath(Core().Tree(), "$/Docs");
    docs->Node().workingFolder = working.path().toStdString();
    tvn::FileEntry *guide = docs->Node().FindOrAddFile("guide.txt");
    guide->serverVersion = 1;
    guide->localVersion = -1;  // "新" is a file the server has and the folder does not
    frame->SelectProjectPath("$/Docs");
    ASSERT_TRUE(WaitIdle());  // selecting a project lists its files
    prompts.ExpectDialog("170", [](QDialog &criteria) {
        auto *status = criteria.findChild<QComboBox *>("1197");
        status->setCurrentIndex(3);  // 遗失
        EXPECT_TRUE(criteria.findChild<QCheckBox *>("1196")->isEnabled());
        EXPECT_FALSE(criteria.findChild<QCheckBox *>("1050")->isEnabled());
        return Press(criteria, "1");
    });
    Core().RunCommand(IdStatusSearch);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Core().searchResultsDialog.isNull(); }, guitest::kWaitMs));
    CSearchResultsDlg *results = Core().searchResultsDialog.data();
    EXPECT_EQ(results->List()->columnCount(), 1);
    EXPECT_EQ(Core().BusyLevel(), 0);
}

TEST_F(QueryTest, RefreshFirstListsTheProjectsBeforeTheLocalSearch)
{
    LogIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tvn::FindTreeItemByPath(Core().Tree(), "$/Website"); }, guitest::kWaitMs));
    QTemporaryDir working;  // empty: every listed file is missing here
    tvn::FindTreeItemByPath(Core().Tree(), "$/Website")->Node().workingFolder = working.path().toStdString();
    frame->SelectProjectPath("$/Website");  // lists $/Website, not its sub-project
    ASSERT_TRUE(WaitIdle());

    // Only the lists asked for first bring the sub-project's file into the model.
    const struct { bool refresh; int scope; std::vector<std::string> found; } cases[] = {
        {false, CStatusSearchDlg::kIdWithSubProjects, {"$/Website/index.html", "$/Website/style.css"}},
        {true, CStatusSearchDlg::kIdCurrentProject, {"$/Website/index.html", "$/Website/style.css"}},
        {true, CStatusSearchDlg::kIdWithSubProjects,
         {"$/Website/images/logo.png", "$/Website/index.html", "$/Website/style.css"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.refresh) + " " + std::to_string(c.scope));
        delete Core().searchResultsDialog.data();
        prompts.ExpectDialog("170", [&c](QDialog &criteria) {
            criteria.findChild<QComboBox *>("1197")->setCurrentText("遗失");
            criteria.findChild<QCheckBox *>("1196")->setChecked(c.refresh);
            criteria.findChild<QRadioButton *>(QString::number(c.scope))->setChecked(true);
            return Press(criteria, "1");
        });
        Core().RunCommand(IdStatusSearch);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Core().searchResultsDialog.isNull(); }, guitest::kWaitMs));
        EXPECT_EQ(Core().BusyLevel(), 0);  // the search ran after the last list
        CSearchResultsDlg *results = Core().searchResultsDialog.data();
        EXPECT_EQ(results->windowTitle().toStdString(), "状态搜索: 遗失 $/Website");
        std::vector<std::string> found;
        for (int row = 0; row < results->List()->topLevelItemCount(); ++row)
            found.push_back(results->List()->topLevelItem(row)->text(0).toStdString());
        EXPECT_EQ(found, c.found);
    }
}

// A hit's picture comes from the file's entry in the model, and stays with the row when the list
// is sorted: a pinned file, a shared one and a plain one are told apart at a glance.
TEST_F(QueryTest, LocalSearchRowsShowTheirEntriesPictures)
{
    LogIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tvn::FindTreeItemByPath(Core().Tree(), "$/Website"); }, guitest::kWaitMs));
    QTemporaryDir working;  // empty: every listed file is missing here
    tvn::ProjectTreeItem *website = tvn::FindTreeItemByPath(Core().Tree(), "$/Website");
    website->Node().workingFolder = working.path().toStdString();
    frame->SelectProjectPath("$/Website");
    ASSERT_TRUE(WaitIdle());
    website->Node().FindOrAddFile("index.html")->pinStatus = 2;
    website->Node().FindOrAddFile("style.css")->shared = true;
    prompts.ExpectDialog("170", [](QDialog &criteria) {
        criteria.findChild<QComboBox *>("1197")->setCurrentText("遗失");
        criteria.findChild<QRadioButton *>(QString::number(CStatusSearchDlg::kIdCurrentProject))->setChecked(true);
        return Press(criteria, "1");
    });
    Core().RunCommand(IdStatusSearch);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Core().searchResultsDialog.isNull(); }, guitest::kWaitMs));
    CListCtrlEx &list = *Core().searchResultsDialog->List();
    auto shown = [&list] {
        std::map<std::string, int> pictures;
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            pictures[list.topLevelItem(row)->text(0).toStdString()] = StripPositionShown(*list.topLevelItem(row));
        return pictures;
    };
    const std::map<std::string, int> expected = {{"$/Website/index.html", ImageStrip::kPinnedFile},
                                                 {"$/Website/style.css", ImageStrip::kSharedFile}};
    EXPECT_EQ(shown(), expected);
    emit list.header()->sectionClicked(0);  // descending: the rows change places
    ASSERT_EQ(list.topLevelItem(0)->text(0).toStdString(), "$/Website/style.css");
    EXPECT_EQ(shown(), expected);
}

}  // namespace

namespace {

class CopiesTest : public QueryTest
{
protected:
    using QueryTest::QueryTest;

    tvn::ProjectTreeItem *Project(const std::string &path)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return tvn::FindTreeItemByPath(Core().Tree(), path); }, guitest::kWaitMs));
        tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(Core().Tree(), path);
        item->Node().workingFolder = working.path().toStdString();
        return item;
    }
    tvn::ProjectTreeItem *Docs() { return Project("$/Docs"); }
    std::string WorkingFile(const char *name = "guide.txt") const { return working.filePath(name).toStdString(); }

    QTemporaryDir working;
};

TEST_F(CopiesTest, ViewWritesAReadOnlyCopyAndOpensItInTheProgram)
{
    guitest::FakeProgram viewer;
    LogIn();
    Docs();
    Core().ViewFile("$/Docs", "guide.txt", viewer.Path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.Ran(); }, guitest::kWaitMs));
    ASSERT_TRUE(WaitIdle());
    const std::vector<std::string> argv = viewer.Arguments();
    ASSERT_EQ(argv.size(), 1u);
    EXPECT_NE(argv[0].find("/guide.txt"), std::string::npos);
    EXPECT_EQ(ReadAll(argv[0]), "How to start\r\n\r\nRun the server.\r\n");
    EXPECT_TRUE(platform::IsReadOnly(argv[0]));
    EXPECT_FALSE(Core().Jobs().view.has_value());
    // The copy stays for the program until the folders go at the next connection or at exit.
    std::string error;
    EXPECT_TRUE(platform::RemoveAllPrivateTempFolders(&error)) << error;
    EXPECT_FALSE(platform::FileExists(argv[0]));
}

TEST_F(CopiesTest, CompareWithTheServerRemovesOnlyTheServerCopy)
{
    guitest::FakeProgram diff;
    app.settings.diffProgram = diff.Path();
    LogIn();
    Docs();
    {
        std::ofstream(WorkingFile(), std::ios::binary) << "mine\r\n";
    }
    Core().PrepareDiffCopies("$/Docs", "guide.txt");
    ASSERT_TRUE(QTest::qWaitFor([&] { return diff.Ran(); }, guitest::kWaitMs));
    const std::vector<std::string> argv = diff.Arguments();
    ASSERT_EQ(argv.size(), 2u);
    EXPECT_EQ(argv[0], WorkingFile());
    EXPECT_NE(argv[1].find("/Version_1_guide.txt"), std::string::npos) << argv[1];
    ASSERT_TRUE(QTest::qWaitFor([&] { return !platform::FileExists(argv[1]); }, guitest::kWaitMs));
    EXPECT_EQ(ReadAll(WorkingFile()), "mine\r\n");
}

TEST_F(CopiesTest, VisualMergeAsksAndMarksTheFileCurrent)
{
    guitest::FakeProgram merge("plxm");
    app.settings.mergeProgram = merge.Path();
    LogIn();
    tvn::FileEntry *entry = Project("$/Website")->Node().FindOrAddFile("index.html");
    entry->localVersion = 1;
    entry->serverVersion = 3;
    {
        std::ofstream(WorkingFile("index.html"), std::ios::binary) << "mine\r\n";
    }
    prompts.ExpectMessage("所有冲突都已经被解决了吗?", ui::IdYes);
    Core().StartGuiMerge("$/Website", "index.html");
    ASSERT_TRUE(QTest::qWaitFor([&] { return merge.Ran() && prompts.Done(); }, guitest::kWaitMs));
    ASSERT_TRUE(WaitIdle());
    const std::vector<std::string> argv = merge.Arguments();
    ASSERT_EQ(argv.size(), 10u);
    EXPECT_EQ(argv[6], "/result:" + WorkingFile("index.html"));
    EXPECT_NE(argv[7].find("/Temp_Version_1_index.html"), std::string::npos) << argv[7];
    EXPECT_NE(argv[8].find("/Version_1_index.html"), std::string::npos) << argv[8];
    EXPECT_NE(argv[9].find("/Version_3_index.html"), std::string::npos) << argv[9];
    EXPECT_EQ(entry->localVersion, 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !platform::FileExists(argv[8]); }, guitest::kWaitMs));
    EXPECT_FALSE(platform::FileExists(argv[9]));
    EXPECT_EQ(ReadAll(WorkingFile("index.html")), "mine\r\n");  // a stand-in writes no result
    EXPECT_TRUE(Core().Jobs().merges.empty());
}

// The folder comparison of a project against its working folder: the server side fetched
// into one private folder, the working files copied into another, sub-projects as sub-folders.
class ProjectCompareTest : public CopiesTest
{
protected:
    using CopiesTest::CopiesTest;

    void SelectWebsite()
    {
        Project("$/Website");
        {
            std::ofstream(WorkingFile("index.html"), std::ios::binary) << "mine\r\n";
            std::ofstream(WorkingFile("notes.txt"), std::ios::binary) << "only here\r\n";
        }
        frame->SelectProjectPath("$/Website");
        ASSERT_TRUE(WaitIdle());
        Core().SetFocusedPane(FocusedPane::ProjectTree);
    }

    // Runs the comparison with the options prompt answered so; the program's record once it ran.
    void Compare(guitest::FakeProgram &program, bool recursive)
    {
        app.settings.projectDiffProgram = program.Path();
        prompts.ExpectDialog("155", [recursive](QDialog &options) {
            options.findChild<QCheckBox *>("1013")->setChecked(recursive);
            return Press(options, "1");
        });
        Core().RunCommand(IdShowDifferences);
        ASSERT_TRUE(QTest::qWaitFor([&] { return program.Ran(); }, guitest::kWaitMs));
        ASSERT_TRUE(WaitIdle());
        EXPECT_TRUE(prompts.Done());
    }

    // The working folder holds what the test put there and nothing the comparison fetched.
    void ExpectWorkingFolderUntouched()
    {
        EXPECT_EQ(ReadAll(WorkingFile("index.html")), "mine\r\n");
        EXPECT_FALSE(platform::FileExists(WorkingFile("style.css")));
        EXPECT_FALSE(platform::FileExists(WorkingFile("images/logo.png")));
        EXPECT_FALSE(Core().Jobs().diff.has_value());
    }
};

TEST_F(ProjectCompareTest, ServerSideAndWorkingCopiesByFolder)
{
    LogIn();
    SelectWebsite();
    app.settings.projectDiffProgram.clear();
    prompts.ExpectMessage("在选项对话框中还没有设置项目差异比较程序");
    Core().RunCommand(IdShowDifferences);
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(Core().BusyLevel(), 0);  // nothing was asked of the server

    const struct { bool recursive; bool images; } cases[] = {{false, false}, {true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.recursive ? "recursive" : "this project only");
        guitest::FakeProgram program("compare", {.copyArguments = true});
        Compare(program, c.recursive);
        const std::vector<std::string> argv = program.Arguments();
        ASSERT_EQ(argv.size(), 2u);
        EXPECT_NE(argv[0].find("/远程"), std::string::npos) << argv[0];
        EXPECT_NE(argv[1].find("/本地"), std::string::npos) << argv[1];
        const std::string server = program.CopyOf(0), local = program.CopyOf(1);
        EXPECT_EQ(ReadAll(server + "/index.html"),
                  "<html>\r\n<body>Welcome home</body>\r\n<footer>2.0</footer>\r\n</html>\r\n");
        EXPECT_EQ(ReadAll(server + "/style.css"), "body { margin: 0; }\r\n");
        EXPECT_FALSE(platform::FileExists(server + "/notes.txt"));
        EXPECT_EQ(ReadAll(local + "/index.html"), "mine\r\n");
        EXPECT_EQ(ReadAll(local + "/notes.txt"), "only here\r\n");
        EXPECT_FALSE(platform::FileExists(local + "/style.css"));
        EXPECT_EQ(platform::IsRegularFile(server + "/images/logo.png"), c.images);
        // The sub-project has no working folder yet: an empty folder on the local side.
        EXPECT_EQ(platform::IsFolder(local + "/images"), c.images);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !platform::FileExists(argv[0]) && !platform::FileExists(argv[1]); },
                                    guitest::kWaitMs));
        ExpectWorkingFolderUntouched();
    }
}

// One copy the server refuses: the comparison still waits for the rest, and no copy meant for
// it is written into the working folder.
class ProjectCompareFailedCopyTest : public ProjectCompareTest
{
protected:
    ProjectCompareFailedCopyTest() : ProjectCompareTest({{105, "ANSWER once\nREPLY 400\n\n"}}) {}
};

TEST_F(ProjectCompareFailedCopyTest, RunsWithWhatArrived)
{
    LogIn();
    SelectWebsite();
    guitest::FakeProgram program("compare", {.copyArguments = true});
    Compare(program, false);
    const std::string server = program.CopyOf(0);
    // Either of the two files may be the one refused; the other is on the server side.
    EXPECT_NE(platform::IsRegularFile(server + "/index.html"), platform::IsRegularFile(server + "/style.css"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return LogContains("操作失败 - $/Website/index.html") ||
                                             LogContains("操作失败 - $/Website/style.css"); },
                                guitest::kWaitMs));
    ExpectWorkingFolderUntouched();
}

TEST_F(CopiesTest, MergeOfAFileOfUnknownBaseIsRefused)
{
    LogIn();
    Docs()->Node().FindOrAddFile("guide.txt")->localVersion = -1;
    prompts.ExpectMessage("未知状态文件不能被合并，因为基准版本未知。");
    Core().StartGuiMerge("$/Docs", "guide.txt");
    EXPECT_TRUE(prompts.Done());
    EXPECT_EQ(Core().BusyLevel(), 0);
}

}  // namespace

namespace {

TEST_F(QueryTest, TreeChangesFollowTheServersSuccess)
{
    LogIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tvn::FindTreeItemByPath(Core().Tree(), "$/Docs"); }, guitest::kWaitMs));
    auto send = [&](wire::RequestCode code, std::vector<std::pair<std::string, std::string>> headers) {
        auto request = std::make_unique<WireMessage>();
        request->code = code;
        for (auto &[name, value] : headers)
            request->AddHeader(name, value);
        Core().BeginOperation(true);
        ASSERT_TRUE(Core().SendRequest(std::move(request)));
    };
    send(wire::CreateProject, {{"Project", "$/Docs/drafts"}});
    ASSERT_TRUE(WaitForLog("创建项目: $/Docs/drafts"));
    EXPECT_NE(tvn::FindTreeItemByPath(Core().Tree(), "$/Docs/drafts"), nullptr);
    send(wire::Rename, {{"Project", "$/Docs/drafts"}, {"Name", "notes"}});
    ASSERT_TRUE(WaitForLog("$/Docs/draftsrenamednotes"));
    EXPECT_NE(tvn::FindTreeItemByPath(Core().Tree(), "$/Docs/notes"), nullptr);
    send(wire::Delete, {{"Project", "$/Docs/notes"}, {"Permanent", "No"}});
    ASSERT_TRUE(WaitForLog("删除项目: $/Docs/notes"));
    EXPECT_EQ(tvn::FindTreeItemByPath(Core().Tree(), "$/Docs/notes"), nullptr);
    tvn::FileEntry *guide = tvn::FindTreeItemByPath(Core().Tree(), "$/Docs")->Node().FindOrAddFile("guide.txt");
    guide->localVersion = 1;
    guide->serverVersion = 1;
    send(wire::AddLabel, {{"Project", "$/Docs"}, {"File", "guide.txt"}, {"Label", "v1"}});
    ASSERT_TRUE(WaitForLog("$/Docs/guide.txt标签 \"v1\""));
    EXPECT_EQ(guide->serverVersion, 2);
    ASSERT_TRUE(WaitIdle());
}

}  // namespace
