#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace tvn {

// Copies the bytes of `source` to `target` (which is replaced atomically), then gives the
// target the source's times and permission bits; failing to apply those is not an error.
// False when the source cannot be read or the target cannot be written, including a target
// that exists and is read-only.
bool CopyFileWithStatus(const std::string& source, const std::string& target);

// True for an existing folder; otherwise creates the parents first, then the folder.
// False for an empty path or when a level cannot be created.
bool CreateFolderPath(const std::string& path);

// True when the folder does not exist or holds nothing but folders: a get can then fetch the
// whole project at once, as no working copy can be overwritten.
bool IsFolderWithoutFiles(const std::string& folder);

// Copies every file and subfolder of `source` into `target`, creating folders as needed.
bool CopyFolderTree(const std::string& source, const std::string& target);

// Switch the read-only attribute when the file exists and the attribute differs. On failure
// `message` gets the text to show: the path and a fixed suffix.
bool MakeFileReadOnly(const std::string& path, std::string* message = nullptr);
bool MakeFileWritable(const std::string& path, std::string* message = nullptr);

// Folder and name at the last separator; no separator gives an empty folder.
std::pair<std::string, std::string> SplitPath(std::string_view path, char separator);

// The whole content of a file; false when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& bytes);

// Comments go into one-line headers.
std::string RemoveLineFeeds(std::string_view text);

}  // namespace tvn
