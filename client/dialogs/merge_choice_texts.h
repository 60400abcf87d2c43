#pragma once

#include <string>

// The values of the "Handle Modified Local Files" setting, which the get and modified-file
// prompts turn into their choice.
inline constexpr char kOverwriteChoiceText[] = "覆盖";
inline constexpr char kMergeLaterChoiceText[] = "不覆盖, 稍后合并";
inline constexpr char kAutoMergeChoiceText[] = "尝试自动合并";

// The setting's texts compare without regard to case.
bool SameMergeChoiceText(const std::string &text, const char *choice);
