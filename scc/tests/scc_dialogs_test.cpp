// The plug-in's own windows, offscreen: the history's pin toggle, what the options sheet reads
// and stores, and the merge summary's question and list.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "list_ctrl_ex.h"
#include "opts_file_tab.h"
#include "platform/file_attributes.h"
#include "scc_app.h"
#include "scc_general_tab.h"
#include "scc_history_dlg.h"
#include "scc_options_dlg.h"
#include "scc_provider.h"
#include "scc_session.h"
#include "scc_test_support.h"
#include "scripted_prompts.h"
#include "status_search_dlg.h"
#include "strip_pictures.h"
#include "test_server.h"

namespace {

class RecordingHistoryHost : public scc::SccHistoryHost {
 public:
  bool PinFile(const std::string& version) override {
    calls.push_back("pin " + version);
    return true;
  }
  bool UnpinFile() override {
    calls.push_back("unpin");
    return true;
  }
  void GetFileVersion(const std::string& version) override { calls.push_back("get " + version); }
  void CompareVersions(const std::string& first, const std::string& second) override {
    calls.push_back("diff " + first + " " + second);
  }
  std::vector<std::string> calls;
};

tvn::HistoryRow Row(const char* version, const char* label = "") {
  tvn::HistoryRow row;
  row.versionOrName = version;
  row.user = "alice";
  row.dateText = "11/20/2026 09:00";
  row.label = label;
  return row;
}

struct HistoryView {
  explicit HistoryView(int pinned)
      : dialog({"index.html", {Row("3"), Row("", "Release 1.0"), Row("2"), Row("1")}, pinned}, host) {
    dialog.show();
  }
  void Click(int row) {
    QTreeWidgetItem* item = dialog.List()->topLevelItem(row);
    dialog.List()->setCurrentItem(item);
    emit dialog.List()->itemClicked(item, 0);
  }
  QPushButton* Button(int id) { return dialog.GetControl<QPushButton>(id); }
  // The picture the row shows, read from its pixels.
  int Image(int row) { return StripPositionShown(*dialog.List()->topLevelItem(row)); }
  RecordingHistoryHost host;
  scc::CSccHistoryDlg dialog;
};

TEST(SccHistoryDlg, PinTogglesTheButtonAndTheRowImage) {
  using D = scc::CSccHistoryDlg;
  HistoryView view(-1);
  EXPECT_EQ(view.dialog.windowTitle(), "TVN中文版 - 历史信息 - index.html");
  EXPECT_EQ(view.Image(1), D::kImageLabel);
  EXPECT_FALSE(view.Button(D::kIdPin)->isEnabled());
  view.Click(3);
  ASSERT_TRUE(view.Button(D::kIdPin)->isEnabled());
  view.Button(D::kIdPin)->click();
  EXPECT_EQ(view.Button(D::kIdPin)->text(), "Unpin");
  EXPECT_EQ(view.Image(3), D::kImagePinned);
  EXPECT_EQ(view.dialog.PinnedVersion(), 1);
  view.Button(D::kIdPin)->click();
  EXPECT_EQ(view.Button(D::kIdPin)->text(), "Pin");
  EXPECT_EQ(view.Image(3), D::kImagePlain);
  EXPECT_EQ(view.dialog.PinnedVersion(), -1);
  // The label row stands for the version below it.
  view.Click(1);
  view.Button(D::kIdGet)->click();
  EXPECT_TRUE(view.dialog.Fetched());
  EXPECT_EQ(view.host.calls, (std::vector<std::string>{"pin 1", "unpin", "get 2"}));
}

TEST(SccHistoryDlg, PinStateAtStart) {
  using D = scc::CSccHistoryDlg;
  struct Case {
    int pinned;
    const char* text;
    bool enabledAtStart;
    bool enabledOnARow;
  } cases[] = {
      {2, "Unpin", true, true},
      {-1, "Pin", false, true},
      // Checked out through this project: the pin is not the user's to change here.
      {0, "Pin", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pinned);
    HistoryView view(c.pinned);
    EXPECT_EQ(view.Button(D::kIdPin)->text(), c.text);
    EXPECT_EQ(view.Button(D::kIdPin)->isEnabled(), c.enabledAtStart);
    EXPECT_EQ(view.Image(2), c.pinned == 2 ? D::kImagePinned : D::kImagePlain);
    view.Click(0);
    EXPECT_EQ(view.Button(D::kIdPin)->isEnabled(), c.enabledOnARow);
  }
}

TEST(SccOptions, StoredTextsSelectTheirItems) {
  struct Case {
    const char* stored;
    int output;
    int modified;
  } cases[] = {
      {"Through the IDE", 1, -1},
      {"通过 IDE", 1, -1},  // the list's own text, as an earlier plug-in stored it
      {"使用弹出对话框", 2, -1},
      {"没有状态信息", 0, -1},
      {"Overwrite", -1, 0},
      {"覆盖", -1, 0},  // the graphical client's texts for the same choices
      {"不覆盖, 稍后合并", -1, 1},
      {"不覆盖，稍后合并", -1, 1},
      {"尝试自动合并", -1, 2},
      {"使用", 2, -1},  // no value: the first item beginning with it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(scc_options::CGeneralTab::OutputItemOf(c.stored), c.output);
    EXPECT_EQ(scc_options::COptsFileTab::ModifiedItemOf(c.stored), c.modified);
  }
}

class NoRowsHost : public SearchResultsHost {
 public:
  bool LocalFileExists(const std::string&, const std::string&) const override { return true; }
  bool HasWorkingFolder(const std::string&) const override { return true; }
  bool RunRowCommand(RowCommand, const std::vector<Row>&) override { return false; }
};

std::vector<std::string> Rows(CSearchResultsDlg& list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list.List()->topLevelItemCount(); ++i)
    rows.push_back(list.List()->topLevelItem(i)->text(0).toStdString());
  return rows;
}

// The merge lists share one sort order: the next list opens as the last one was left.
TEST(SccMergeList, SortOrderIsSharedByEveryMergeList) {
  NoRowsHost host;
  auto open = [&host] {
    CSearchResultsDlg::Inputs inputs;
    inputs.hits = {{"$/b", "x.txt", "", 11}, {"$/a", "x.txt", "", 11}, {"$/c", "x.txt", "", 11}};
    inputs.status = inputs.criteriaText = "Needs Merge";
    inputs.commands = CSearchResultsDlg::Commands::MergeOnly;
    auto list = std::make_unique<CSearchResultsDlg>(std::move(inputs), host);
    list->setAttribute(Qt::WA_DeleteOnClose, false);
    return list;
  };
  const std::vector<std::string> ascending = {"$/a/x.txt", "$/b/x.txt", "$/c/x.txt"};
  const std::vector<std::string> descending(ascending.rbegin(), ascending.rend());
  auto first = open();
  EXPECT_EQ(Rows(*first), ascending);
  emit first->List()->header()->sectionClicked(0);
  EXPECT_EQ(Rows(*first), descending);
  auto second = open();
  EXPECT_EQ(Rows(*second), descending);
  emit second->List()->header()->sectionClicked(0);
  EXPECT_EQ(Rows(*second), ascending);
  EXPECT_EQ(Rows(*open()), ascending);
}

class SccAppTest : public ::testing::Test {
 protected:
  scc::CSccApp& App() { return *app_; }
  QTemporaryDir dir_;
  std::unique_ptr<scc::CSccApp> app_ = std::make_unique<scc::CSccApp>(
      scc::SccAppFiles{dir_.filePath("user.reg").toStdString(), dir_.filePath("keys").toStdString()});
};

TEST_F(SccAppTest, ProxyFieldsAreDisabledWithTheirTextsKept) {
  App().settings.useHttpProxy = true;
  App().settings.proxy = "proxy.example";
  App().settings.proxyPort = 3128;
  App().settings.handleModifiedLocalFiles = "不覆盖, 稍后合并";
  scc_options::COptionsDlg sheet(App(), {});
  sheet.show();
  auto* tabs = sheet.findChild<QTabWidget*>();
  ASSERT_EQ(tabs->count(), 5);
  tabs->setCurrentIndex(3);
  QWidget* proxy = tabs->currentWidget();
  ASSERT_EQ(proxy->objectName(), "168");
  auto* server = proxy->findChild<QLineEdit*>("1077");
  auto* port = proxy->findChild<QLineEdit*>("1078");
  ASSERT_TRUE(server && port);
  EXPECT_TRUE(server->isEnabled());
  proxy->findChild<QCheckBox*>("1050")->click();
  EXPECT_FALSE(server->isEnabled());
  EXPECT_FALSE(port->isEnabled());
  EXPECT_EQ(server->text(), "proxy.example");
  EXPECT_EQ(port->text(), "3128");
  EXPECT_TRUE(sheet.findChild<QPushButton*>("12321")->isEnabled());  // Apply: the page changed
  // The file page shows the client's text for keeping the working copy and stores the
  // plug-in's own.
  tabs->setCurrentIndex(2);
  sheet.findChild<QPushButton*>("1")->click();
  EXPECT_FALSE(App().settings.useHttpProxy);
  EXPECT_EQ(App().settings.proxy, "proxy.example");
  EXPECT_EQ(App().settings.handleModifiedLocalFiles, "不覆盖，稍后合并");
}

TEST_F(SccAppTest, MergeSummaryAsksWithTheCountAndShowsTheMergeList) {
  struct Case {
    int answer;
    bool listShown;
  } cases[] = {{ui::IdYes, true}, {ui::IdNo, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    App().Session().FilesNeedingMerge() = {"$/Docs/guide.txt", "$/Docs/notes/a.txt", "$/top.txt"};
    tvntest::ScriptedPrompts prompts;
    prompts.ExpectMessage("3 个文件无法自动合并.  是否查看这些文件列表?", c.answer);
    std::vector<std::string> rows;
    if (c.listShown) {
      prompts.ExpectDialog("171", [&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "状态搜索: Needs Merge");
        auto* list = dialog.findChild<CListCtrlEx*>("1086");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
          rows.push_back(list->topLevelItem(i)->text(0).toStdString());
        // Only the merge and the close button are there; the merge needs one row with a copy.
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
          EXPECT_EQ(!button->isHidden(), button->objectName() == "1002" || button->objectName() == "1")
              << button->objectName().toStdString();
        EXPECT_FALSE(dialog.findChild<QPushButton*>("1002")->isEnabled());
        return ui::IdOk;
      });
    }
    scc::CSccContext context;
    context.project = "$/Docs";
    context.localPath = dir_.filePath("Docs").toStdString();
    App().Session().ShowMergeSummary(&context);
    EXPECT_TRUE(App().Session().FilesNeedingMerge().empty());
    if (c.listShown) {
      EXPECT_EQ(rows, (std::vector<std::string>{"$/Docs/guide.txt", "$/Docs/notes/a.txt", "$/top.txt"}));
    }
  }
}

// The sheet's local copy is the file in the folder the context maps the project to.
TEST(SccProperties, FileSheetShowsTheWorkingCopyOfTheContextsFolder) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("scc_properties_" + std::to_string(getpid()));
  fs::create_directories(folder / "Docs");
  scctest::UsePrivateSettings(folder.string());
  tvntest::TestServer server;
  scctest::RememberLogin(server);
  {
    scc::CSccApp app;
    scc::CSccContext context;
    const std::string docs = (folder / "Docs").string();
    const std::string guide = docs + "/guide.txt";
    scc::OpenProjectArgs args{"alice", "$/Docs", docs, scctest::AuxPathOf(server), nullptr, 0};
    ASSERT_EQ(scc::OpenProject(app, context, args), scc::kOk);
    ASSERT_EQ(app.Session().GetFiles(&context, {guide}), scc::kOk);
    struct Case {
      bool edited;
      const char* localVersion;
    } cases[] = {{false, "1"}, {true, "1 (修改)"}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.localVersion);
      if (c.edited) {
        platform::SetReadOnly(guide, false);
        std::ofstream(guide, std::ios::app) << "edited\r\n";
        fs::last_write_time(guide, fs::last_write_time(guide) + std::chrono::hours(1));
      }
      tvntest::ScriptedPrompts prompts;
      std::string shown;
      prompts.ExpectDialog("PropertiesSheet", [&](QDialog& sheet) {
        shown = sheet.findChild<QLineEdit*>("1145")->text().toStdString();
        return ui::IdOk;
      });
      EXPECT_EQ(app.Session().ShowProperties(&context, guide), scc::kOk);
      EXPECT_EQ(shown, c.localVersion);
    }
    scc::CloseProject(app, context);
  }
  fs::remove_all(folder);
}

}  // namespace
