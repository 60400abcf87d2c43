#pragma once

#include <string>
#include <string_view>
#include <vector>

// File-type filters of the add and share dialogs. A filter item reads "name(*.a;*.b)" or
// "name (*.a; *.b)": its patterns are the text from the first "*" on, split at ";", blanks in
// front dropped, the closing ")" dropped. A pattern is "*" followed by a suffix that a name must
// end with (compared exactly, case-sensitive); "*.*" matches every name.
std::vector<std::string> FilterPatterns(std::string_view itemText);
bool MatchesFilter(std::string_view fileName, const std::vector<std::string> &patterns);

// The filter items of the "File Types" setting: split at ",", each piece trimmed, empty ones
// left out.
std::vector<std::string> FileGroupItems(std::string_view fileTypesSetting);
