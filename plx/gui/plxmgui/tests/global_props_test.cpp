#include "plxmgui_global_props.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "plxcore.h"
#include "plxmgui_colors.h"
#include "plxmgui_engine_settings.h"
#include "plxmgui_props.h"

namespace plxmgui {
namespace {

class GlobalPropsTest : public ::testing::Test {
 protected:
  platform::SettingsStore Store() const { return platform::SettingsStore(file_); }

  QTemporaryDir dir_;
  std::string file_ = dir_.filePath("hive.reg").toStdString();
};

TEST_F(GlobalPropsTest, WithNothingStoredEveryValueIsItsDefaultAndNothingIsWritten) {
  {
    GlobalProps props(file_);
    for (int key = 0; key < __last_bool_key__; ++key)
      EXPECT_EQ(props.Get(GlobalPropsBoolKey(key)), GlobalProps::Default(GlobalPropsBoolKey(key)));
    for (int key = 0; key < __last_long_key__; ++key)
      EXPECT_EQ(props.Get(GlobalPropsLongKey(key)), GlobalProps::Default(GlobalPropsLongKey(key)));
    for (int key = 0; key < __last_string_key__; ++key)
      EXPECT_EQ(props.Get(GlobalPropsStringKey(key)),
                GlobalProps::Default(GlobalPropsStringKey(key)));
    EXPECT_TRUE(props.Get(FolderMain_HideIdentical));
    EXPECT_FALSE(props.Get(FolderMain_HideSingletons));
    EXPECT_EQ(props.Get(File_Colors_Change_bg), 0xFFFF80);
    EXPECT_EQ(props.Get(Options_Dialog_Tab), 200);
    EXPECT_EQ(props.Get(FolderFilters_DirectoryFilters), "Debug Release _qxbak _qxkeep");
    // Setting a value to what it is changes nothing.
    EXPECT_FALSE(props.Set(FileDisplay_TabWidth, 8));
    EXPECT_FALSE(props.WasChanged(FileDisplay_TabWidth));
  }
  EXPECT_FALSE(QFile::exists(QString::fromStdString(file_)));
}

TEST_F(GlobalPropsTest, AValueOfTheWrongTypeReadsAsTheDefault) {
  {
    platform::SettingsStore store = Store();
    store.WriteString(kToolSettingsKey, "FolderMain_HideIdentical", "0");
    store.WriteInteger(kToolSettingsKey, "FolderMain_HideSingletons", 7);
    store.WriteString(kToolSettingsKey, "FileDisplay_TabWidth", "4");
    store.WriteInteger(kToolSettingsKey, "FolderFilters_FileSuffixes", 1);
    store.WriteInteger(kToolSettingsKey, "FileDisplay_TextSize", 12);
  }
  const GlobalProps props(file_);
  EXPECT_TRUE(props.Get(FolderMain_HideIdentical)) << "a string under a switch's name";
  EXPECT_TRUE(props.Get(FolderMain_HideSingletons)) << "any non-zero number is on";
  EXPECT_EQ(props.Get(FileDisplay_TabWidth), 8) << "a string under a number's name";
  EXPECT_EQ(props.Get(FolderFilters_FileSuffixes), GlobalProps::Default(FolderFilters_FileSuffixes));
  EXPECT_EQ(props.Get(FileDisplay_TextSize), 12);
}

TEST_F(GlobalPropsTest, OnlyChangedValuesAreWrittenBackWithTheirTypes) {
  {
    platform::SettingsStore store = Store();
    store.WriteString(kToolSettingsKey, "FileDisplay_HSync", "kept as it was");
  }
  {
    GlobalProps props(file_);
    EXPECT_TRUE(props.Set(FolderMain_HideFolders, false));
    EXPECT_TRUE(props.Set(File_Colors_Add_bg, 0x123456));
    EXPECT_TRUE(props.Set(FileCharacterEncodingsAnsi, "gbk"));
    EXPECT_TRUE(props.WasChanged(File_Colors_Add_bg));
    EXPECT_FALSE(props.WasChanged(File_Colors_Add_fg));
    props.ClearChangedFlags();
    EXPECT_FALSE(props.WasChanged(File_Colors_Add_bg));
  }
  const platform::SettingsStore store = Store();
  const auto folders = store.Read(kToolSettingsKey, "FolderMain_HideFolders");
  ASSERT_TRUE(folders);
  EXPECT_EQ(folders->type, platform::ValueType::DWord);
  EXPECT_EQ(folders->number, 0u);
  EXPECT_EQ(store.ReadInteger(kToolSettingsKey, "File_Colors_Add_bg", 0), 0x123456);
  EXPECT_EQ(store.ReadString(kToolSettingsKey, "FileCharacterEncodingsAnsi", ""), "gbk");
  EXPECT_FALSE(store.Read(kToolSettingsKey, "FileDisplay_TabWidth")) << "unchanged, not written";
  EXPECT_EQ(store.ReadString(kToolSettingsKey, "FileDisplay_HSync", ""), "kept as it was");
}

TEST_F(GlobalPropsTest, ColourSlotsFollowTheColourSettings) {
  EXPECT_EQ(ColorFromColorref(0x0000FF), QColor(255, 0, 0)) << "0x00BBGGRR: red is the low byte";
  EXPECT_EQ(ColorFromColorref(0x804020), QColor(0x20, 0x40, 0x80));
  GlobalProps props{std::string()};
  props.Set(File_Colors_Add_bg, 0x00FF00);
  ColorSlots colorSlots;
  colorSlots.Rebuild(props);
  EXPECT_EQ(colorSlots.Background(kSlotAdded), QColor(0, 255, 0));
  EXPECT_EQ(colorSlots.Foreground(kSlotAdded), ColorFromColorref(0x007F00));
  EXPECT_EQ(colorSlots.Background(kSlotSelection), ColorFromColorref(0x800000)) << "fixed";
  EXPECT_EQ(colorSlots.Background(kSlotIdenticalToCentre), QColor(255, 255, 255));
  EXPECT_EQ(colorSlots.Background(kSlotFolderError), ColorFromColorref(0x00FFFF));
  // Where the words of a change land: the side with lines shows "added", the gap side "deleted".
  EXPECT_EQ(colorForMark(PLX_MARK_COMMON), kSlotIdentical);
  EXPECT_EQ(colorForMark(PLX_MARK_ONLY_HERE), kSlotAdded);
  EXPECT_EQ(colorForMark(PLX_MARK_NONE_HERE), kSlotDeleted);
  EXPECT_EQ(colorForMark(PLX_MARK_MODIFIED_DELETED), kSlotAdded);
  EXPECT_EQ(colorForMark(PLX_MARK_CONFLICT_LATEST_DELETED), kSlotConflict);
  EXPECT_EQ(colorForMark(PLX_MARK_SIDE_UNCHANGED), kSlotIdenticalToCentre);
  EXPECT_EQ(colorForMark(PLX_MARK_CHAR_EQUAL), kSlotInlineIdentical);
  EXPECT_EQ(colorForMark(PLX_MARK_NONE), kSlotIdentical) << "text outside every change";
  EXPECT_EQ(colorForFolderStatus(PLX_FOLDER_LEFT_ONLY), kSlotFolderLeftOnly);
  EXPECT_EQ(colorForFolderStatus(PLX_FOLDER_UNREADABLE), kSlotFolderError);
}

TEST_F(GlobalPropsTest, TheEngineGetsTheChosenEncodingListFlagsAndFilters) {
  GlobalProps props{std::string()};
  EXPECT_EQ(CharsetList(props), "cp1252,latin1");
  props.Set(FileCharacterEncodingsUseAnsi, false);
  EXPECT_EQ(CharsetList(props), "utf-8,iso-10646-ucs-2");

  EXPECT_EQ(CoreFlags(WindowProps(props)),
            std::uint32_t{PLX_FLAG_ANY_LINE_END | PLX_FLAG_IGNORE_WHITESPACE | PLX_FLAG_INTRALINE});
  props.Set(FileMain_IgnoreWhitespace, false);
  props.Set(FileMain_IgnoreCase, true);
  EXPECT_EQ(CoreFlags(WindowProps(props)),
            std::uint32_t{PLX_FLAG_ANY_LINE_END | PLX_FLAG_IGNORE_CASE | PLX_FLAG_INTRALINE});

  EXPECT_EQ(FolderFiltersOf(props).folders, "Debug Release _qxbak _qxkeep");
  props.Set(FolderFilters_IgnoreDirectoryFilters, true);
  EXPECT_EQ(FolderFiltersOf(props).folders, "");
  EXPECT_FALSE(FolderFiltersOf(props).suffixes.empty());
}

TEST_F(GlobalPropsTest, AWindowKeepsWhatTheUserSetInItWhenTheOptionsChange) {
  GlobalProps props{std::string()};
  WindowProps window(props);
  window.Set(WindowProps::TabWidth, 2);
  window.Toggle(WindowProps::HideIdentical);
  EXPECT_FALSE(window.Switch(WindowProps::HideIdentical));
  props.ClearChangedFlags();
  props.Set(FileDisplay_TabWidth, 4);
  props.Set(FileDisplay_LineNumbers, false);
  window.FollowGlobals(props);
  EXPECT_EQ(window.Get(WindowProps::TabWidth), 2);
  EXPECT_FALSE(window.Switch(WindowProps::LineNumbers)) << "not set here: follows";
}

}  // namespace
}  // namespace plxmgui
