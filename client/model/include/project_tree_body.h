#pragma once

#include <string_view>

#include "body_parse_result.h"
#include "project_tree.h"

namespace tvn {

// Project-tree bodies (reply 201): one project name per CR LF line, each followed by its
// subprojects in the same form and an empty line that closes that level; the top level holds
// exactly the root "$/". Nesting deeper than this is refused as damage.
inline constexpr int kMaxProjectDepth = 512;

// Replaces the whole tree with the body's. Nothing changes unless the body is complete.
BodyParseResult BuildProjectTree(ProjectTree& tree, std::string_view body);

// Merges a refresh of one project into the tree below `item`: `body` is the reply body, whose
// first line names the project itself and is skipped. Missing children are created, all are
// sorted, and the projects the body no longer names are pruned (only when the whole body was
// read; otherwise nothing changes). Depth counts from the root, not from `item`.
BodyParseResult MergeProjectTree(ProjectTreeItem& item, std::string_view body);

}  // namespace tvn
