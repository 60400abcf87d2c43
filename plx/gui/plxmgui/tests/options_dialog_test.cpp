#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "plxmgui.h"
#include "plxmgui_colors.h"
#include "plxmgui_document_host.h"
#include "plxmgui_engine_settings.h"
#include "plxmgui_global_props.h"
#include "plxmgui_main.h"
#include "plxmgui_options_dialog.h"
#include "panel_for_test.h"
#include "scripted_prompts.h"

namespace plxmgui {
namespace {

template <typename Widget>
Widget& In(QDialog& dialog, int page, int id) {
  auto* options = static_cast<OptionsDialog*>(&dialog);
  Widget* widget = options->Page(page)->findChild<Widget*>(QString::number(id));
  EXPECT_NE(widget, nullptr) << "control " << id << " of page " << page;
  return *widget;
}

int Press(QDialog& dialog, const char* button) {
  dialog.findChild<QPushButton*>(button)->click();
  return dialog.result();
}

// A main window over the interface; every setting back at its default afterwards.
class OptionsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table_ = PLXMGUI_GetInterface();
    ASSERT_EQ(table_->CreateMainWindow(&host_, 1, nullptr, &window_), PLXMGUI_OK);
  }
  void TearDown() override {
    GlobalProps& props = Props();
    for (int key = 0; key < __last_bool_key__; ++key)
      props.Set(GlobalPropsBoolKey(key), GlobalProps::Default(GlobalPropsBoolKey(key)));
    for (int key = 0; key < __last_long_key__; ++key)
      props.Set(GlobalPropsLongKey(key), GlobalProps::Default(GlobalPropsLongKey(key)));
    for (int key = 0; key < __last_string_key__; ++key)
      props.Set(GlobalPropsStringKey(key), GlobalProps::Default(GlobalPropsStringKey(key)));
    Colors().Rebuild(props);
    ApplyCharsetList(props);
    table_->DestroyMainWindow(window_);
    PLXMGUI_ReleaseInterface(table_);
  }
  MainWindow& Window() const { return *MainWindow::FromHandle(window_); }

  QWidget host_;
  const PLXMGUI_InterfaceTable* table_ = nullptr;
  PLXMGUI_HWND window_ = nullptr;
};

TEST_F(OptionsDialogTest, PagesAreSavedOnOkAndReadBackTheNextTime) {
  GlobalProps& props = Props();
  tvntest::ScriptedPrompts prompts;
  const std::string unicode = props.Get(FileCharacterEncodingsUnicode);
  prompts.ExpectDialog("200", [](QDialog& dialog) {
    auto& options = static_cast<OptionsDialog&>(dialog);
    EXPECT_EQ(options.ShownPage(), 202) << "the first page when no page was remembered";
    In<QCheckBox>(dialog, 202, 1137).setChecked(!Props().Get(FolderMain_HideFolders));
    In<QLineEdit>(dialog, 201, 1003).setText("obj;o");
    In<QCheckBox>(dialog, 203, 1018).setChecked(true);
    In<QRadioButton>(dialog, 204, 1016).setChecked(true);
    In<QComboBox>(dialog, 204, 1105).setCurrentText("14");
    In<QRadioButton>(dialog, 206, 1134).click();
    EXPECT_FALSE(In<QLineEdit>(dialog, 206, 1108).isEnabled());
    EXPECT_TRUE(In<QLineEdit>(dialog, 206, 1110).isEnabled());
    In<QLineEdit>(dialog, 206, 1108).setText("GBK");  // disabled, still written
    options.ShowPage(204);
    return Press(dialog, "1");
  });
  const bool hideFolders = props.Get(FolderMain_HideFolders);
  EXPECT_TRUE(Window().RunOptionsDialog());
  EXPECT_EQ(props.Get(FolderMain_HideFolders), !hideFolders);
  EXPECT_EQ(props.Get(FolderFilters_FileSuffixes), "obj;o");
  EXPECT_TRUE(props.Get(FileMain_IgnoreCase));
  EXPECT_EQ(props.Get(FileDisplay_TabWidth), 8);
  EXPECT_EQ(props.Get(FileDisplay_TextSize), 14);
  EXPECT_FALSE(props.Get(FileCharacterEncodingsUseAnsi));
  EXPECT_EQ(props.Get(FileCharacterEncodingsAnsi), "GBK");
  EXPECT_EQ(props.Get(FileCharacterEncodingsUnicode), unicode);
  EXPECT_EQ(props.Get(Options_Dialog_Tab), 204);
  EXPECT_FALSE(props.WasChanged(FileDisplay_LineNumbers));

  prompts.ExpectDialog("200", [&](QDialog& dialog) {
    EXPECT_EQ(static_cast<OptionsDialog&>(dialog).ShownPage(), 204) << "the page last shown";
    EXPECT_EQ(In<QCheckBox>(dialog, 202, 1137).isChecked(), !hideFolders);
    EXPECT_EQ(In<QLineEdit>(dialog, 201, 1003).text(), "obj;o");
    EXPECT_TRUE(In<QRadioButton>(dialog, 204, 1016).isChecked());
    EXPECT_EQ(In<QComboBox>(dialog, 204, 1105).currentText(), "14");
    EXPECT_TRUE(In<QRadioButton>(dialog, 206, 1134).isChecked());
    EXPECT_FALSE(In<QLineEdit>(dialog, 206, 1108).isEnabled());
    return Press(dialog, "1");
  });
  EXPECT_FALSE(Window().RunOptionsDialog()) << "OK without a change reports none";
  EXPECT_TRUE(prompts.Done());
}

TEST_F(OptionsDialogTest, CancelAndRestoreDefaultsWriteNothingAndAnOddTextSizeStays) {
  GlobalProps& props = Props();
  props.Set(FileDisplay_TextSize, 9);
  props.Set(FileMain_IgnoreWhitespace, !GlobalProps::Default(FileMain_IgnoreWhitespace));
  tvntest::ScriptedPrompts prompts;
  prompts.ExpectDialog("200", [](QDialog& dialog) {
    In<QCheckBox>(dialog, 203, 1011).toggle();
    return Press(dialog, "2");
  });
  EXPECT_FALSE(Window().RunOptionsDialog());
  EXPECT_NE(props.Get(FileMain_IgnoreWhitespace), GlobalProps::Default(FileMain_IgnoreWhitespace));
  prompts.ExpectDialog("200", [](QDialog& dialog) {
    EXPECT_EQ(In<QComboBox>(dialog, 204, 1105).currentIndex(), -1) << "9 is not offered";
    In<QPushButton>(dialog, 203, 1013).click();
    EXPECT_EQ(In<QCheckBox>(dialog, 203, 1011).isChecked(), GlobalProps::Default(FileMain_IgnoreWhitespace));
    EXPECT_NE(Props().Get(FileMain_IgnoreWhitespace), GlobalProps::Default(FileMain_IgnoreWhitespace))
        << "nothing is written before OK";
    return Press(dialog, "1");
  });
  EXPECT_TRUE(Window().RunOptionsDialog());
  EXPECT_EQ(props.Get(FileMain_IgnoreWhitespace), GlobalProps::Default(FileMain_IgnoreWhitespace));
  EXPECT_EQ(props.Get(FileDisplay_TextSize), 9);
}

TEST_F(OptionsDialogTest, AChangedColourRebuildsTheSlotsAtOnce) {
  tvntest::ScriptedPrompts prompts;
  static constexpr std::int32_t kTeal = 0x00808000;  // 0x00BBGGRR
  prompts.ExpectDialog("200", [](QDialog& dialog) {
    auto& options = static_cast<OptionsDialog&>(dialog);
    options.SetColour(208, 1122, kTeal);
    EXPECT_EQ(options.ColourOf(208, 1122), kTeal);
    return Press(dialog, "1");
  });
  EXPECT_TRUE(Window().RunOptionsDialog());
  EXPECT_EQ(Props().Get(File_Colors_Add_fg), kTeal);
  EXPECT_EQ(Colors().Foreground(kSlotAdded), QColor(0, 0x80, 0x80));
}

TEST_F(OptionsDialogTest, TheEncodingLoopOpensTheEncodingPageAndLoadsWithTheNewList) {
  QTemporaryDir dir;
  for (const char* name : {"a", "b"}) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(name) + "\n");
  }
  GlobalProps& props = Props();
  const std::string good = props.Get(FileCharacterEncodingsAnsi);
  props.Set(FileCharacterEncodingsUseAnsi, true);
  props.Set(FileCharacterEncodingsAnsi, "no-such-encoding");
  ApplyCharsetList(props);
  tvntest::ScriptedPrompts prompts;
  prompts.ExpectMessage([](const std::string&, unsigned) { return ui::IdYes; });
  prompts.ExpectDialog("200", [&](QDialog& dialog) {
    EXPECT_EQ(static_cast<OptionsDialog&>(dialog).ShownPage(), 206);
    In<QLineEdit>(dialog, 206, 1108).setText(QString::fromStdString(good));
    return Press(dialog, "1");
  });
  PanelDescriptor l = PanelFor(dir.filePath("a")), r = PanelFor(dir.filePath("b"));
  EXPECT_EQ(table_->OpenDiff(window_, &l, &r), PLXMGUI_OK);
  EXPECT_TRUE(prompts.Done());
}

}  // namespace
}  // namespace plxmgui
