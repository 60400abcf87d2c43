#pragma once

#include <string>
#include <string_view>
#include <vector>

// The "File Types" setting: the filters of the add-files browser, groups separated by commas,
// each a name directly followed by its patterns in parentheses ("Text(*.txt;*.md), C++(*.cpp)").
struct FileGroup
{
    std::string name;
    std::string patterns;  // separated by ";"
};

// Reads groups until one has no "(", an empty name or no ")": what follows is not a group.
std::vector<FileGroup> ParseFileTypes(std::string_view text);
// The setting text: each group's patterns with "," turned into ";", groups joined by ", ".
std::string FormatFileTypes(const std::vector<FileGroup> &groups);
// A name with "(" or "," would be read back as another group or none: such names are refused.
bool IsValidFileGroupName(std::string_view name);
