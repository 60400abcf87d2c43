#pragma once

// The program shell's texts (UTF-8).
namespace plxm {

inline constexpr char kStrAppTitle[] = "Orrick Twinmend";
// The window title with a caption from the command line; %1 is the caption.
inline constexpr char kStrAppTitleWithCaption[] = "Orrick Twinmend %1";
inline constexpr char kStrHelpNotFound[] = "无法找到或载入帮助文件。";
inline constexpr char kStrVersion[] = "1.1.0 (185)";

}  // namespace plxm
