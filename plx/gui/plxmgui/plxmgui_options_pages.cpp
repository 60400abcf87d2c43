#include "plxmgui_options_pages.h"

#include "plxmgui_document_host.h"

namespace plxmgui {

namespace {

using K = OptionKind;

OptionControl Check(int id, const char* text, GlobalPropsBoolKey key, int row) {
  return {id, K::kCheck, text, key, 0, {}, row};
}
OptionControl Radio(int id, const char* text, OptionSetting setting, int value, int row) {
  return {id, K::kRadio, text, setting, value, {}, row};
}
OptionControl Edit(int id, GlobalPropsStringKey key, int row) { return {id, K::kEdit, "", key, 0, {}, row}; }
OptionControl Label(const char* text, int row, int column = -1) {
  return {0, K::kLabel, text, {}, 0, {}, row, column};
}
OptionControl Colour(int id, GlobalPropsLongKey key, int row, int column) {
  return {id, K::kColour, "", key, 0, {}, row, column};
}
OptionControl Restore(int id, std::vector<int> restores, int row) {
  return {id, K::kRestore, "默认值(&D)", {}, 0, std::move(restores), row};
}

enum { kCaptionColumn, kForegroundColumn, kBackgroundColumn };

// A colour page's row: its caption, the foreground button and the background button.
void AddColourRow(std::vector<OptionControl>& controls, const char* text, int row, int fgId,
                  GlobalPropsLongKey fg, int bgId, GlobalPropsLongKey bg) {
  controls.push_back(Label(text, row, kCaptionColumn));
  controls.push_back(Colour(fgId, fg, row, kForegroundColumn));
  controls.push_back(Colour(bgId, bg, row, kBackgroundColumn));
}

// A row with a background button alone.
void AddBackgroundRow(std::vector<OptionControl>& controls, const char* text, int row, int bgId,
                      GlobalPropsLongKey bg) {
  controls.push_back(Label(text, row, kCaptionColumn));
  controls.push_back(Colour(bgId, bg, row, kBackgroundColumn));
}

std::vector<OptionControl> ColourHeader() {
  return {Label("前景", 0, kForegroundColumn), Label("背景", 0, kBackgroundColumn)};
}

std::vector<int> ColourIds(const std::vector<OptionControl>& controls) {
  std::vector<int> ids;
  for (const OptionControl& control : controls)
    if (control.kind == K::kColour) ids.push_back(control.id);
  return ids;
}

std::vector<OptionControl> FolderColours() {
  std::vector<OptionControl> c = ColourHeader();
  AddColourRow(c, "差异(&D)", 1, 1109, Folder_Colors_Different_fg, 1110, Folder_Colors_Different_bg);
  AddColourRow(c, "错误/冲突(&E)", 2, 1111, Folder_Colors_Error_fg, 1112, Folder_Colors_Error_bg);
  AddColourRow(c, "相同(&I)", 3, 1113, Folder_Colors_Identical_fg, 1114, Folder_Colors_Identical_bg);
  AddColourRow(c, "仅左边(&L)", 4, 1115, Folder_Colors_LeftOnly_fg, 1116, Folder_Colors_LeftOnly_bg);
  AddColourRow(c, "仅右边(&R)", 5, 1118, Folder_Colors_RightOnly_fg, 1119, Folder_Colors_RightOnly_bg);
  AddColourRow(c, "文件夹(&F)", 6, 1135, Folder_Colors_Folders_fg, 1136, Folder_Colors_Folders_bg);
  c.push_back(Restore(1117, ColourIds(c), 7));
  return c;
}

std::vector<OptionControl> FileColours() {
  std::vector<OptionControl> c = ColourHeader();
  AddColourRow(c, "增加(&A)", 1, 1122, File_Colors_Add_fg, 1123, File_Colors_Add_bg);
  AddColourRow(c, "删除(&D)", 2, 1124, File_Colors_Delete_fg, 1125, File_Colors_Delete_bg);
  AddColourRow(c, "更改(&C)", 3, 1126, File_Colors_Change_fg, 1127, File_Colors_Change_bg);
  AddColourRow(c, "冲突(&O)", 4, 1128, File_Colors_Conflict_fg, 1129, File_Colors_Conflict_bg);
  AddColourRow(c, "相同(&I)", 5, 1130, File_Colors_Identical_fg, 1131, File_Colors_Identical_bg);
  AddBackgroundRow(c, "更改处内的相同(&N)", 6, 1120, File_Colors_Identical_inline_bg);
  AddBackgroundRow(c, "三方比较的中间相同(&3)", 7, 1121, File_Colors_Identical_to_middle_bg);
  c.push_back(Restore(1132, ColourIds(c), 8));
  return c;
}

std::vector<OptionsPageSpec> BuildPages() {
  return {
      {202, "目录比较",
       {Check(1009, "隐藏相同文件(&I)", FolderMain_HideIdentical, 0),
        Check(1012, "隐藏不对等文件(&P)", FolderMain_HideSingletons, 1),
        Check(1137, "隐藏文件夹(&F)", FolderMain_HideFolders, 2), Restore(1013, {1009, 1012, 1137}, 3)}},
      {201, "目录过滤器",
       {Check(1002, "忽略文件后缀过滤器(&I)", FolderFilters_IgnoreFileSuffixes, 0),
        Edit(1003, FolderFilters_FileSuffixes, 1), Restore(1006, {1002, 1003}, 2),
        Check(1004, "忽略目录过滤器(&G)", FolderFilters_IgnoreDirectoryFilters, 3),
        Edit(1005, FolderFilters_DirectoryFilters, 4), Restore(1007, {1004, 1005}, 5)}},
      {kOptionsFolderColoursPage, "目录颜色", FolderColours()},
      {203, "文件比较",
       {Check(1011, "忽略空白字符(&W)", FileMain_IgnoreWhitespace, 0),
        Check(1018, "忽略大小写(&C)", FileMain_IgnoreCase, 1), Restore(1013, {1011, 1018}, 2)}},
      {204, "文件显示",
       {Radio(1014, "&2", FileDisplay_TabWidth, 2, 0), Radio(1015, "&4", FileDisplay_TabWidth, 4, 0),
        Radio(1016, "&8", FileDisplay_TabWidth, 8, 0),
        {1105, K::kSizeList, "", FileDisplay_TextSize, 0, {}, 1},
        Check(1106, "显示行号(&L):", FileDisplay_LineNumbers, 2),
        Check(1107, "高亮内部更改(&G):", FileDisplay_InlineChanges, 3),
        Check(1010, "垂直(&V)", FileDisplay_VSync, 4), Check(1017, "水平(&H)", FileDisplay_HSync, 4),
        Restore(1013, {1014, 1015, 1016, 1105, 1106, 1107, 1010, 1017}, 5)}},
      {kOptionsFileColoursPage, "文件颜色", FileColours()},
      {kOptionsEncodingPage, "字符编码",
       {Radio(kOptionsAnsiRadio, "&ANSI", FileCharacterEncodingsUseAnsi, 1, 0),
        Edit(kOptionsAnsiEdit, FileCharacterEncodingsAnsi, 1),
        Radio(kOptionsUnicodeRadio, "&UNICODE", FileCharacterEncodingsUseAnsi, 0, 2),
        Edit(kOptionsUnicodeEdit, FileCharacterEncodingsUnicode, 3),
        Restore(1109, {kOptionsAnsiRadio, kOptionsUnicodeRadio, kOptionsAnsiEdit, kOptionsUnicodeEdit}, 4)}},
  };
}

}  // namespace

const std::vector<OptionsPageSpec>& OptionsPages() {
  static const std::vector<OptionsPageSpec> pages = BuildPages();
  return pages;
}

const std::vector<int>& OptionsApplyOrder() {
  static const std::vector<int> order = {201, 202, 203, 204, 206, 208, 207};
  return order;
}

}  // namespace plxmgui
