#pragma once

// The tool's texts (UTF-8), named after what they say. Texts with conversions are printf
// formats, formatted with QString::asprintf (a %s takes UTF-8).
namespace plxmgui {

inline constexpr char kStrErrorCaption[] = "Orrick Twinmend - 错误";
// The file choosers' title; %s is the panel's default title.
inline constexpr char kStrChooseCaption[] = "Orrick Twinmend - 选择 %s";
inline constexpr char kStrPathTooLong[] = "路径太长，最多 259 个字符。";
inline constexpr char kStrTitleTooLong[] = "标题太长，最多 127 个字符。";

}  // namespace plxmgui

namespace plxmgui {

// The panels' default titles, by panel number: two panels use the first and the last.
inline constexpr char kStrLeftPanel[] = "Left Panel";
inline constexpr char kStrCenterPanel[] = "Center Panel";
inline constexpr char kStrRightPanel[] = "Right Panel";

}  // namespace plxmgui

namespace plxmgui {

// Loading: the error's code and message. The "d" after the number is part of the text.
inline constexpr char kStrLoadFailed[] = "无法载入文件，错误: (%ud)\r\n%s";
// A text that the encoding list could not decode, or an encoding without a converter.
inline constexpr char kStrEncodingFailed[] = "字符编码设置有错误。\r\n%s\r\n\r\n要查看设置并重试吗?";
// Saving; %s is the panel's default title.
inline constexpr char kStrSaveFailed[] = "无法保存 %s!";
inline constexpr char kStrSaveChangesTo[] = "保存更改到 %s?";
inline constexpr char kStrSaveChangesCaption[] = "Orrick Twinmend - 保存更改";
inline constexpr char kStrAutoMergeReadOnly[] = "无法自动合并，中间窗格只读。";
// The automatic merge's result dialog.
inline constexpr char kStrAutoMergeCaption[] = "自动合并结果";
inline constexpr char kStrAutoMergeCounts[] = "%d 增加s, %d 删除, %d 替换";
inline constexpr char kStrAutoMergeConflicts[] = "%d 冲突";

}  // namespace plxmgui

namespace plxmgui {

// A click on a change whose destination cannot be written.
inline constexpr char kStrTargetReadOnly[] = "目标只读";
inline constexpr char kStrNoticeCaption[] = "Orrick Twinmend - 通知";
// What a panel's indicator buttons say when clicked.
inline constexpr char kStrFileReadOnly[] = "文件只读";
inline constexpr char kStrFileModified[] = "文件已修改";

}  // namespace plxmgui

namespace plxmgui {

// After loading files that do not differ, as the comparison's settings count it.
inline constexpr char kStrIdentical[] = "输入文件相同。";
inline constexpr char kStrIdenticalIgnoringCase[] = "输入文件相同 (忽略大小写)。";
inline constexpr char kStrIdenticalIgnoringWhitespace[] = "输入文件相同 (忽略空白字符)。";
inline constexpr char kStrIdenticalIgnoringBoth[] = "输入文件相同 (忽略大小写和空白字符)。";

}  // namespace plxmgui

namespace plxmgui {

// The folder view's column headings and its counts in the status bar.
inline constexpr char kStrFolderColumn[] = "资料夹";
inline constexpr char kStrStatusColumn[] = "状态";
inline constexpr char kStrFolderCounts[] =
    " %d 相同 / %d 不同 / %d 仅左边 / %d 仅右边 / %d 文件夹 / %d 错误 ";

}  // namespace plxmgui
