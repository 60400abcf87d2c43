#pragma once

#include <string_view>

namespace tvn {

// Whether server path `path` is `ancestor` itself or lies below it, without regard to case and
// only at a "/" boundary: "$/a/b" is below "$/a", "$/ab" is not. The root "$/" holds everything.
bool IsSameOrBelowServerPath(std::string_view path, std::string_view ancestor);

}  // namespace tvn
