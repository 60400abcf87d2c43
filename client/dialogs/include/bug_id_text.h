#pragma once

#include <string_view>

// The bug ids typed into the check-in dialog: pieces separated by "," or ";", each trimmed of
// blanks. Empty pieces are skipped; every other piece must be decimal digits only with a value
// above 0, so "12abc" or "-3" never reach the bug tracker as an id it would have to guess at.
bool AreValidBugIds(std::string_view text);

inline constexpr char kBadBugIdsMessage[] = "错误格式。缺陷标识必须是用逗号分割的整数";
