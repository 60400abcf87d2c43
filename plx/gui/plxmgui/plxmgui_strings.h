#pragma once

// The tool's texts (UTF-8), named after what they say.
namespace plxmgui {

inline constexpr char kStrErrorCaption[] = "Orrick Twinmend - 错误";
// The open-file dialog's title; %1 is the panel's default title.
inline constexpr char kStrChooseCaption[] = "Orrick Twinmend - 选择 %1";
inline constexpr char kStrPathTooLong[] = "路径太长，最多 259 个字符。";
inline constexpr char kStrTitleTooLong[] = "标题太长，最多 127 个字符。";

}  // namespace plxmgui

namespace plxmgui {

// The panels' default titles, by panel number: two panels use the first and the last.
inline constexpr char kStrLeftPanel[] = "Left Panel";
inline constexpr char kStrCenterPanel[] = "Center Panel";
inline constexpr char kStrRightPanel[] = "Right Panel";

}  // namespace plxmgui
