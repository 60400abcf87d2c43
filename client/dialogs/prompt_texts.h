#pragma once

// Texts that several command prompts show.
inline constexpr char kShiftOnlyText[] = "仅在按下 Shift 键时显示这个对话框(&S)";
inline constexpr char kRecursiveText[] = "递归(&R)";
inline constexpr char kCommentLabel[] = "注释(&C):";
