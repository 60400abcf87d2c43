#pragma once

#include <string>

// Results of AutoMergeFiles.
enum AutoMergeResult {
  kAutoMergeNothingToMerge = 0,  // only common stretches; the output holds the same text
  kAutoMergeMerged = 1,          // changes merged, no conflict
  kAutoMergeConflict = 2,        // at least one conflict; the output is not touched
  kAutoMergeError = 3,           // a file could not be read or written; the output is not touched
};

// Merges the changes that `modified` (the working copy) and `latest` (the server's version)
// made to `base` into `output`, without asking anything. A line is its bytes including its
// terminator (LF, CR LF or a lone CR) and lines compare exactly, so every edit and every change
// of a line end counts and the output is byte for byte what the inputs say. The output is
// replaced atomically and only when the merge succeeds; it may be one of the inputs. A failure's
// reason goes to *error when given.
int AutoMergeFiles(const std::string &base, const std::string &modified, const std::string &latest,
                   const std::string &output, std::string *error = nullptr);
