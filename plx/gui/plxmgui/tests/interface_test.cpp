#include "plxmgui.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

#include "platform/settings_store.h"
#include "plxmgui_ask.h"
#include "plxmgui_global_props.h"
#include "plxmgui_main.h"
#include "plxmgui_request.h"
#include "plxmgui_strings.h"
#include "panel_for_test.h"
#include "scripted_prompts.h"

namespace {

QString Text(const char16_t* field) { return QString::fromUtf16(field); }

// A host widget with one main window, over files a, b, c in a private folder.
class InterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    for (const char* name : {"a", "b", "c"}) {
      QFile file(Path(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(QByteArray(name) + "\n");  // files that differ: no notice of identical files
    }
    table_ = PLXMGUI_GetInterface();
    ASSERT_EQ(table_->CreateMainWindow(&host_, 7, nullptr, &window_), PLXMGUI_OK);
  }
  void TearDown() override {
    table_->DestroyMainWindow(window_);
    PLXMGUI_ReleaseInterface(table_);
  }

  QString Path(const char* name) const { return dir_.filePath(name); }
  int OpenDiff(const char* left, const char* right) {
    PanelDescriptor l = PanelFor(Path(left)), r = PanelFor(Path(right));
    return table_->OpenDiff(window_, &l, &r);
  }
  int OpenMerge() {
    PanelDescriptor l = PanelFor(Path("a")), c = PanelFor(Path("b")), r = PanelFor(Path("c"));
    return table_->OpenMerge(window_, &l, &c, &r);
  }

  QTemporaryDir dir_;
  QWidget host_;
  const PLXMGUI_InterfaceTable* table_ = nullptr;
  PLXMGUI_HWND window_ = nullptr;
};

TEST_F(InterfaceTest, EveryFunctionRefusesAHandleThatIsNotALiveMainWindow) {
  QWidget foreign;
  PLXMGUI_HWND destroyed = nullptr;
  ASSERT_EQ(table_->CreateMainWindow(&host_, 8, nullptr, &destroyed), PLXMGUI_OK);
  ASSERT_EQ(table_->DestroyMainWindow(destroyed), PLXMGUI_OK);
  int notAWidget = 0;
  PanelDescriptor p[3] = {};
  const char16_t path[] = u"x";
  const std::function<int(PLXMGUI_HWND)> calls[] = {
      [&](PLXMGUI_HWND w) { return table_->DestroyMainWindow(w); },
      [&](PLXMGUI_HWND w) { return table_->OpenDiff(w, &p[0], &p[1]); },
      [&](PLXMGUI_HWND w) { return table_->OpenDiffAsk(w, &p[0], &p[1]); },
      [&](PLXMGUI_HWND w) { return table_->OpenMerge(w, &p[0], &p[1], &p[2]); },
      [&](PLXMGUI_HWND w) { return table_->OpenMergeAsk(w, &p[0], &p[1], &p[2]); },
      [&](PLXMGUI_HWND w) { return table_->QuerySave(w); },
      [&](PLXMGUI_HWND w) { return table_->SetMergeResultPath(w, path); },
      [&](PLXMGUI_HWND w) { return table_->AutoMerge(w); },
      [&](PLXMGUI_HWND w) { return table_->OpenFolderDiff(w, &p[0], &p[1]); },
      [&](PLXMGUI_HWND w) { return table_->OpenFolderDiffAsk(w, &p[0], &p[1]); },
      [&](PLXMGUI_HWND w) { return table_->GetDiffPanels(w, &p[0], &p[1]); },
      [&](PLXMGUI_HWND w) { return table_->GetMergePanels(w, &p[0], &p[1], &p[2]); },
      [&](PLXMGUI_HWND w) { return table_->QueryCommand(w, PLXMGUI_CMD_OPTIONS); },
      [&](PLXMGUI_HWND w) { return table_->RunCommand(w, PLXMGUI_CMD_RELOAD); },
  };
  tvntest::ScriptedPrompts prompts;  // no function may ask anything with a bad handle
  for (PLXMGUI_HWND handle : {static_cast<PLXMGUI_HWND>(nullptr), static_cast<PLXMGUI_HWND>(&foreign),
                              destroyed, static_cast<PLXMGUI_HWND>(&notAWidget)}) {
    for (std::size_t slot = 0; slot < std::size(calls); ++slot) {
      SCOPED_TRACE(testing::Message() << "slot " << slot + 1 << " handle " << handle);
      EXPECT_EQ(calls[slot](handle), PLXMGUI_BAD_ARGUMENT);
    }
  }
}

TEST_F(InterfaceTest, CreatingNeedsALiveParentAndAnOutPointer) {
  PLXMGUI_HWND out = nullptr;
  int notAWidget = 0;
  EXPECT_EQ(table_->CreateMainWindow(nullptr, 1, nullptr, &out), PLXMGUI_BAD_ARGUMENT);
  EXPECT_EQ(table_->CreateMainWindow(&host_, 1, nullptr, nullptr), PLXMGUI_BAD_ARGUMENT);
  EXPECT_EQ(table_->CreateMainWindow(&notAWidget, 1, nullptr, &out), PLXMGUI_BAD_ARGUMENT);
  EXPECT_EQ(out, nullptr);
  auto* window = static_cast<QWidget*>(window_);
  EXPECT_EQ(window->parentWidget(), &host_);
  EXPECT_EQ(window->objectName(), "7");
  EXPECT_NE(window->findChild<QWidget*>("101"), nullptr) << "the body";
  EXPECT_NE(window->findChild<QWidget*>("100"), nullptr) << "the status bar";
  EXPECT_NE(window->findChild<QWidget*>("111"), nullptr) << "the sixth toolbar";
}

TEST_F(InterfaceTest, NullPointersAndEmptyPathsAreRefusedAndOpenNothing) {
  tvntest::ScriptedPrompts prompts;
  PanelDescriptor left = PanelFor(Path("a")), empty{}, right = PanelFor(Path("c"));
  EXPECT_EQ(table_->OpenDiff(window_, &left, nullptr), PLXMGUI_BAD_ARGUMENT);
  EXPECT_EQ(table_->OpenMerge(window_, &left, nullptr, &right), PLXMGUI_BAD_ARGUMENT);
  EXPECT_EQ(table_->GetDiffPanels(window_, &left, nullptr), PLXMGUI_BAD_ARGUMENT);
  EXPECT_EQ(table_->SetMergeResultPath(window_, nullptr), PLXMGUI_BAD_ARGUMENT);
  EXPECT_EQ(table_->OpenMerge(window_, &left, &empty, &right), PLXMGUI_BAD_PATH);
  PanelDescriptor out[3] = {};
  EXPECT_EQ(table_->GetMergePanels(window_, &out[0], &out[1], &out[2]), PLXMGUI_NOT_APPLICABLE);
  EXPECT_EQ(table_->QueryCommand(window_, PLXMGUI_CMD_SAVE_ALL + 1), PLXMGUI_BAD_ARGUMENT);
  EXPECT_EQ(table_->QueryCommand(window_, -1), PLXMGUI_BAD_ARGUMENT);
  EXPECT_EQ(table_->RunCommand(window_, 16), PLXMGUI_BAD_ARGUMENT);
}

TEST_F(InterfaceTest, APathOrTitleLongerThanItsFieldIsRefusedWithAMessage) {
  tvntest::ScriptedPrompts prompts;
  prompts.ExpectMessage(plxmgui::kStrPathTooLong).ExpectMessage(plxmgui::kStrTitleTooLong);
  PanelDescriptor full{}, titled = PanelFor(Path("b"));
  std::fill(std::begin(full.path), std::end(full.path), u'x');  // no room left for the NUL
  std::fill(std::begin(titled.title), std::end(titled.title), u't');
  PanelDescriptor right = PanelFor(Path("b"));
  EXPECT_EQ(table_->OpenDiff(window_, &full, &right), PLXMGUI_BAD_PATH);
  EXPECT_EQ(table_->OpenFolderDiff(window_, &right, &titled), PLXMGUI_BAD_PATH);
  PanelDescriptor out[2] = {};
  EXPECT_EQ(table_->GetDiffPanels(window_, &out[0], &out[1]), PLXMGUI_NOT_APPLICABLE);
}

TEST_F(InterfaceTest, AMergeResultPathThatDoesNotFitIsRefusedNotDropped) {
  tvntest::ScriptedPrompts prompts;
  ASSERT_EQ(OpenDiff("a", "b"), PLXMGUI_OK);
  EXPECT_EQ(table_->SetMergeResultPath(window_, u"/r"), PLXMGUI_NOT_APPLICABLE) << "a diff";
  EXPECT_EQ(table_->AutoMerge(window_), PLXMGUI_NOT_APPLICABLE) << "a diff";

  ASSERT_EQ(OpenMerge(), PLXMGUI_OK);
  const std::u16string tooLong(PLXMGUI_PATH_SIZE, u'r');
  prompts.ExpectMessage(plxmgui::kStrPathTooLong);
  EXPECT_EQ(table_->SetMergeResultPath(window_, tooLong.c_str()), PLXMGUI_BAD_PATH);
  const std::u16string fits(PLXMGUI_PATH_SIZE - 1, u'r');
  EXPECT_EQ(table_->SetMergeResultPath(window_, fits.c_str()), PLXMGUI_OK);
  prompts.ExpectDialog("205", [](QDialog&) { return 1; });
  EXPECT_EQ(table_->AutoMerge(window_), PLXMGUI_OK);
}

TEST_F(InterfaceTest, CommandsWithoutADocumentAreDisabledButTheOptions) {
  EXPECT_EQ(table_->QueryCommand(window_, PLXMGUI_CMD_OPTIONS), 0);
  EXPECT_EQ(table_->QueryCommand(window_, PLXMGUI_CMD_NEXT_CHANGE), 1);
  EXPECT_EQ(table_->QueryCommand(window_, PLXMGUI_CMD_SAVE), 1);
  EXPECT_EQ(table_->RunCommand(window_, PLXMGUI_CMD_CUT), PLXMGUI_NOT_APPLICABLE);
  EXPECT_EQ(table_->RunCommand(window_, PLXMGUI_CMD_RELOAD), PLXMGUI_OK);
  EXPECT_EQ(table_->QuerySave(window_), PLXMGUI_OK);
}

TEST_F(InterfaceTest, AFileThatCannotBeWrittenOpensReadOnlyUnlessTheHostSaysSo) {
  ASSERT_TRUE(QFile::setPermissions(Path("b"), QFile::ReadOwner));
  ASSERT_EQ(OpenDiff("a", "b"), PLXMGUI_OK);
  PanelDescriptor out[2] = {};
  ASSERT_EQ(table_->GetDiffPanels(window_, &out[0], &out[1]), PLXMGUI_OK);
  EXPECT_EQ(Text(out[0].path), Path("a"));
  EXPECT_EQ(out[0].readOnly, 0);
  EXPECT_EQ(out[1].readOnly, 1);
  EXPECT_EQ(table_->QueryCommand(window_, PLXMGUI_CMD_SAVE), 0) << "the left panel is writable";
  EXPECT_EQ(table_->QueryCommand(window_, PLXMGUI_CMD_SAVE_ALL), 1);
}

TEST_F(InterfaceTest, AMergeCentreWithAResultPathIsWritableWhateverItsFile) {
  ASSERT_TRUE(QFile::setPermissions(Path("b"), QFile::ReadOwner));
  PanelDescriptor l = PanelFor(Path("a")), c = PanelFor(Path("b")), r = PanelFor(Path("c"));
  l.readOnly = r.readOnly = 1;
  ASSERT_EQ(table_->OpenMerge(window_, &l, &c, &r), PLXMGUI_OK);
  EXPECT_EQ(table_->QueryCommand(window_, PLXMGUI_CMD_SAVE_ALL), 1);
  ASSERT_EQ(table_->SetMergeResultPath(window_, u"/tmp/result"), PLXMGUI_OK);
  PanelDescriptor out[3] = {};
  ASSERT_EQ(table_->GetMergePanels(window_, &out[0], &out[1], &out[2]), PLXMGUI_OK);
  EXPECT_EQ(out[1].readOnly, 1) << "the descriptor keeps what the file said";
  EXPECT_EQ(table_->QueryCommand(window_, PLXMGUI_CMD_SAVE_ALL), 1) << "the outer panels";
}

TEST_F(InterfaceTest, AskingFillsEmptyPathsInOrderAndACancelStopsIt) {
  tvntest::ScriptedPrompts prompts;
  const auto choose = [this](const char* name, bool readOnly) {
    return [this, name, readOnly](QDialog& dialog) {
      auto& chooser = static_cast<QFileDialog&>(dialog);
      chooser.findChild<QCheckBox*>(plxmgui::kReadOnlyCheckName)->setChecked(readOnly);
      chooser.selectFile(Path(name));
      return 1;
    };
  };
  prompts.ExpectDialog(plxmgui::kOpenFileDialogName, [](QDialog& dialog) {
           EXPECT_EQ(dialog.windowTitle().toStdString(), "Orrick Twinmend - 选择 Center Panel");
           return 2;
         });
  PanelDescriptor l = PanelFor(Path("a")), c{}, r{};
  EXPECT_EQ(table_->OpenMergeAsk(window_, &l, &c, &r), PLXMGUI_CANCELLED);

  prompts.ExpectDialog(plxmgui::kOpenFileDialogName, choose("b", true))
      .ExpectDialog(plxmgui::kOpenFileDialogName, choose("c", false));
  PanelDescriptor left{}, right{};
  ASSERT_EQ(table_->OpenDiffAsk(window_, &left, &right), PLXMGUI_OK);
  EXPECT_EQ(Text(left.path), Path("b"));
  EXPECT_EQ(left.readOnly, 1);
  EXPECT_EQ(Text(right.path), Path("c"));
  EXPECT_TRUE(prompts.Done());
}

TEST(InterfaceReferenceTest, TheSettingsAreSavedAtTheLastRelease) {
  const QString file = QString::fromStdString(platform::SettingsStore::CurrentUserFile());
  QFile::remove(file);
  const PLXMGUI_InterfaceTable* first = PLXMGUI_GetInterface();
  const PLXMGUI_InterfaceTable* second = PLXMGUI_GetInterface();
  EXPECT_EQ(first, second);
  plxmgui::Props().Set(plxmgui::FileDisplay_TabWidth, 4);
  PLXMGUI_ReleaseInterface(first);
  EXPECT_FALSE(QFile::exists(file)) << "one reference is left";
  PLXMGUI_ReleaseInterface(second);
  const platform::SettingsStore store;
  EXPECT_EQ(store.ReadInteger(plxmgui::kToolSettingsKey, "FileDisplay_TabWidth", 0), 4);
  // The next first reference loads what was saved.
  const PLXMGUI_InterfaceTable* again = PLXMGUI_GetInterface();
  EXPECT_EQ(plxmgui::Props().Get(plxmgui::FileDisplay_TabWidth), 4);
  plxmgui::Props().Set(plxmgui::FileDisplay_TabWidth, 8);
  PLXMGUI_ReleaseInterface(again);
}

}  // namespace

namespace {

// A host that keeps the requests of its main window.
class RecordingHost : public QWidget {
 public:
  std::vector<PlxmguiOpenFilePair> pairs;
  int type = 0;

 protected:
  bool event(QEvent* event) override {
    if (event->type() >= QEvent::User) {
      type = event->type();
      pairs.push_back(static_cast<PlxmguiRequestEvent*>(event)->pair);
      return true;
    }
    return QWidget::event(event);
  }
};

TEST(MainWindowRequestTest, RequestsReachTheHostAsEventsOfItsIdValue) {
  const PLXMGUI_InterfaceTable* table = PLXMGUI_GetInterface();
  RecordingHost host;
  PLXMGUI_HWND handle = nullptr;
  ASSERT_EQ(table->CreateMainWindow(&host, 4321, nullptr, &handle), PLXMGUI_OK);
  plxmgui::MainWindow* window = plxmgui::MainWindow::FromHandle(handle);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->PostToParent(PlxmguiRequestEvent::kOpenFilePair,
                                   {.forceNewWindow = true, .leftPath = "/l", .rightPath = "/r"}));
  QApplication::processEvents();
  EXPECT_EQ(host.type, 4321);
  ASSERT_EQ(host.pairs.size(), 1u);
  EXPECT_TRUE(host.pairs[0].forceNewWindow);
  EXPECT_EQ(host.pairs[0].rightPath, "/r");
  table->DestroyMainWindow(handle);
  PLXMGUI_ReleaseInterface(table);
}

}  // namespace
