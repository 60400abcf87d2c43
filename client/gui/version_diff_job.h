#pragma once

#include <optional>
#include <string>

#include "diff_job.h"

// What a history window asks to compare: two versions of one file, or one version with its
// working copy (when `second` is empty).
struct VersionComparison
{
    std::string file;
    std::string first;
    std::string second;
    std::string workingFolder;  // of the file's project; needed only against the working copy
    std::string program;        // "Diff Program"
};

// The comparison's job in a new temporary folder, the older version on the left. Nothing, with
// the reason shown, when the working copy is needed but there is no working folder or the copy
// cannot be read, or when no temporary folder can be made. The graphical client's history
// window and the plug-in's both build their comparisons here.
std::optional<DiffJob> MakeVersionDiffJob(const VersionComparison &comparison);
