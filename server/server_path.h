// Server paths as the clients write them: "$/" is the root, "$/a/b" below it. Clients build
// "$//x" under the root, and may add a trailing "/" or "\"; all of these name the same project.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tvnserver {

// The components below the root ("$/a/b" gives {"a", "b"}); nullopt when the text is not a
// server path. An empty component or one that is "." or ".." is refused.
std::optional<std::vector<std::string>> SplitServerPath(const std::string& path);

// What the file systems take as one name: longer names could be stored but never written to
// a working folder or a deploy folder.
constexpr size_t kMaxNameBytes = 255;

// Whether a new file or project may be given this name: a safe component of at most
// kMaxNameBytes bytes.
bool IsStorableName(const std::string& name);

// "$/" for no components, else "$/a/b".
std::string JoinServerPath(const std::vector<std::string>& components);

// A child path: "$/" + "x" gives "$/x", "$/a" + "x" gives "$/a/x".
std::string ChildPath(const std::string& parent, const std::string& name);

}  // namespace tvnserver
