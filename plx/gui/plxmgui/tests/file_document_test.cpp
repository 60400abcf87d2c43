#include "plxmgui_doc_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "plxcore.h"
#include "plxmgui.h"
#include "plxmgui_document_host.h"
#include "plxmgui_engine_settings.h"
#include "plxmgui_global_props.h"
#include "plxmgui_props.h"
#include "merge_files_for_test.h"
#include "panel_for_test.h"
#include "scripted_prompts.h"

namespace plxmgui {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The merge files (merge_files_for_test.h) and a main window over the interface, with a private
// folder for results.
class FileDocumentTest : public ::testing::Test, protected MergeFiles {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FilesReady());
    table_ = PLXMGUI_GetInterface();
    ASSERT_EQ(table_->CreateMainWindow(&host_, 1, nullptr, &window_), PLXMGUI_OK);
  }
  void TearDown() override {
    table_->DestroyMainWindow(window_);
    PLXMGUI_ReleaseInterface(table_);
  }

  // The merge with the outer panels read-only, as the client opens it, merged automatically.
  void OpenMergedMerge(tvntest::ScriptedPrompts& prompts, const QString& result) {
    PanelDescriptor l = PanelFor(Path("modified"), 1), c = PanelFor(Path("original")),
                    r = PanelFor(Path("latest"), 1);
    ASSERT_EQ(table_->OpenMerge(window_, &l, &c, &r), PLXMGUI_OK);
    ASSERT_EQ(table_->SetMergeResultPath(window_, reinterpret_cast<const char16_t*>(result.utf16())),
              PLXMGUI_OK);
    prompts.ExpectDialog("205", [](QDialog&) { return 1; });
    ASSERT_EQ(table_->AutoMerge(window_), PLXMGUI_OK);
  }

  QWidget host_;
  const PLXMGUI_InterfaceTable* table_ = nullptr;
  PLXMGUI_HWND window_ = nullptr;
};

TEST_F(FileDocumentTest, AFileThatCannotBeLoadedIsReportedAndLeavesNoDocument) {
  tvntest::ScriptedPrompts prompts;
  prompts.ExpectMessage([](const std::string& text, unsigned flags) {
    EXPECT_EQ(text.rfind("无法载入文件，错误: (", 0), 0u) << text;
    EXPECT_NE(text.find("d)\r\n"), std::string::npos) << "the code is followed by a d";
    EXPECT_EQ(flags & ui::MbIconMask, unsigned{ui::MbIconError});
    return ui::IdOk;
  });
  PanelDescriptor l = PanelFor(Path("original")), r = PanelFor(Path("missing"));
  EXPECT_EQ(table_->OpenDiff(window_, &l, &r), PLXMGUI_LOAD_FAILED);
  PanelDescriptor out[2] = {};
  EXPECT_EQ(table_->GetDiffPanels(window_, &out[0], &out[1]), PLXMGUI_NOT_APPLICABLE);
}

TEST_F(FileDocumentTest, FilesThatDoNotDifferGetANoticeNamingWhatWasIgnored) {
  Write("spaced", "a\nb \nc\nd\ne\n");
  tvntest::ScriptedPrompts prompts;
  prompts.ExpectMessage("输入文件相同 (忽略空白字符)。");  // the default ignores white space
  PanelDescriptor l = PanelFor(Path("original")), r = PanelFor(Path("spaced"));
  EXPECT_EQ(table_->OpenDiff(window_, &l, &r), PLXMGUI_OK);
}

TEST_F(FileDocumentTest, QuittingWithUnsavedChangesAsksPerPanelAndCancelKeepsTheMerge) {
  tvntest::ScriptedPrompts prompts;
  OpenMergedMerge(prompts, Path("out"));
  prompts.ExpectMessage("保存更改到 Center Panel?", ui::IdCancel);
  EXPECT_EQ(table_->QuerySave(window_), PLXMGUI_CANCELLED);
  prompts.ExpectMessage("保存更改到 Center Panel?", ui::IdCancel);
  PanelDescriptor l = PanelFor(Path("original")), r = PanelFor(Path("latest"));
  EXPECT_EQ(table_->OpenDiff(window_, &l, &r), PLXMGUI_CANCELLED);
  PanelDescriptor out[3] = {};
  EXPECT_EQ(table_->GetMergePanels(window_, &out[0], &out[1], &out[2]), PLXMGUI_OK)
      << "the merge is still there";
  prompts.ExpectMessage("保存更改到 Center Panel?", ui::IdYes);
  EXPECT_EQ(table_->QuerySave(window_), PLXMGUI_OK);
  EXPECT_EQ(ReadAll(Path("out")), "a\nB\nc\nd\nE\n");
  EXPECT_EQ(ReadAll(Path("original")), "a\nb\nc\nd\ne\n");
  EXPECT_EQ(table_->QuerySave(window_), PLXMGUI_OK) << "saved: nothing to ask";
}

TEST_F(FileDocumentTest, AFailedSaveIsReportedAndTheChangesStayUnsaved) {
  tvntest::ScriptedPrompts prompts;
  OpenMergedMerge(prompts, Path("no-such-folder/out"));
  prompts.ExpectMessage("无法保存 Center Panel!");
  EXPECT_EQ(table_->RunCommand(window_, PLXMGUI_CMD_SAVE), PLXMGUI_OK);
  prompts.ExpectMessage("保存更改到 Center Panel?", ui::IdYes).ExpectMessage("无法保存 Center Panel!");
  EXPECT_EQ(table_->QuerySave(window_), PLXMGUI_SAVE_FAILED);
}

TEST_F(FileDocumentTest, UndoTakesTheMergeBackAndEnablesItAgain) {
  tvntest::ScriptedPrompts prompts;
  OpenMergedMerge(prompts, Path("out"));
  EXPECT_EQ(table_->QueryCommand(window_, PLXMGUI_CMD_MERGE_ALL), 1);
  EXPECT_EQ(table_->QueryCommand(window_, PLXMGUI_CMD_UNDO), 0);
  EXPECT_EQ(table_->QueryCommand(window_, PLXMGUI_CMD_SAVE_ALL), 1) << "the outer panels";
  table_->RunCommand(window_, PLXMGUI_CMD_UNDO);
  EXPECT_EQ(table_->QueryCommand(window_, PLXMGUI_CMD_MERGE_ALL), 0);
  EXPECT_EQ(table_->QueryCommand(window_, PLXMGUI_CMD_REDO), 0);
  EXPECT_EQ(table_->QuerySave(window_), PLXMGUI_OK) << "back to what was loaded";
}

TEST_F(FileDocumentTest, SavingAReadOnlyPanelAsksForANewNameInstead) {
  tvntest::ScriptedPrompts prompts;
  PanelDescriptor l = PanelFor(Path("original"), 1), r = PanelFor(Path("latest"));
  ASSERT_EQ(table_->OpenDiff(window_, &l, &r), PLXMGUI_OK);
  EXPECT_EQ(table_->QueryCommand(window_, PLXMGUI_CMD_SAVE), 1);
  prompts.ExpectFileName([](const ui::FileNameSpec& spec) {
    EXPECT_EQ(spec.caption, "Orrick Twinmend - 选择 Left Panel");
    EXPECT_EQ(spec.mode, ui::FileNameSpec::Mode::Save);
    return std::nullopt;
  });
  table_->RunCommand(window_, PLXMGUI_CMD_SAVE);
  EXPECT_EQ(ReadAll(Path("original")), "a\nb\nc\nd\ne\n");

  const QString copy = Path("copy");
  prompts.ExpectFileName([&](const ui::FileNameSpec&) { return copy.toStdString(); });
  table_->RunCommand(window_, PLXMGUI_CMD_SAVE_AS);
  EXPECT_EQ(ReadAll(copy), "a\nb\nc\nd\ne\n");
  PanelDescriptor out[2] = {};
  ASSERT_EQ(table_->GetDiffPanels(window_, &out[0], &out[1]), PLXMGUI_OK);
  EXPECT_EQ(QString::fromUtf16(out[0].path), copy);
  EXPECT_EQ(out[0].readOnly, 0);
  EXPECT_EQ(table_->QueryCommand(window_, PLXMGUI_CMD_SAVE), 0) << "now the copy's panel";
}

// A host whose options dialog does what the test says.
class ScriptedHost : public DocumentHost {
 public:
  explicit ScriptedHost(std::function<bool()> options) : props_(Props()), options_(std::move(options)) {}
  const WindowProps& WindowSettings() const override { return props_; }
  bool RunOptionsDialog() override {
    ++dialogs;
    return options_();
  }
  void ShowStatus(const QString&) override {}
  void RunWindowCommand(int) override {}
  void OpenFilePair(PlxmguiOpenFilePair) override {}
  void ShowDocumentKind(int) override {}
  int dialogs = 0;

 private:
  WindowProps props_;
  std::function<bool()> options_;
};

TEST_F(FileDocumentTest, AnEncodingErrorOffersTheOptionsAndLoadsAgainOnlyAfterAChange) {
  GlobalProps& props = Props();
  const std::string saved = props.Get(FileCharacterEncodingsAnsi);
  props.Set(FileCharacterEncodingsAnsi, "no-such-encoding");
  ApplyCharsetList(props);
  const PanelDescriptor l = PanelFor(Path("original")), r = PanelFor(Path("latest"));
  const PanelDescriptor* panels[] = {&l, &r};
  const auto encodingError = [](int answer) {
    return [answer](const std::string& text, unsigned flags) {
      EXPECT_EQ(text.rfind("字符编码设置有错误。\r\n", 0), 0u) << text;
      EXPECT_NE(text.find("\r\n\r\n要查看设置并重试吗?"), std::string::npos);
      EXPECT_EQ(flags & ui::MbButtonsMask, unsigned{ui::MbYesNo});
      return answer;
    };
  };
  tvntest::ScriptedPrompts prompts;
  QWidget body;
  {
    ScriptedHost host([] { return true; });  // says it changed something, but not the encodings
    FileDocument document(kDocFileDiff, host, &body);
    prompts.ExpectMessage(encodingError(ui::IdNo));
    EXPECT_EQ(document.Open(panels), PLXMGUI_LOAD_FAILED);
    EXPECT_EQ(host.dialogs, 0);
    prompts.ExpectMessage(encodingError(ui::IdYes));
    EXPECT_EQ(document.Open(panels), PLXMGUI_LOAD_FAILED);
    EXPECT_EQ(host.dialogs, 1);
    EXPECT_EQ(props.Get(Options_Dialog_Tab), kOptionsEncodingPage);
  }
  {
    ScriptedHost host([&] {
      props.Set(FileCharacterEncodingsAnsi, saved);
      ApplyCharsetList(props);
      return true;
    });
    FileDocument document(kDocFileDiff, host, &body);
    prompts.ExpectMessage(encodingError(ui::IdYes));
    EXPECT_EQ(document.Open(panels), PLXMGUI_OK);
    EXPECT_EQ(host.dialogs, 1);
  }
  props.Set(Options_Dialog_Tab, GlobalProps::Default(Options_Dialog_Tab));
}

}  // namespace
}  // namespace plxmgui
