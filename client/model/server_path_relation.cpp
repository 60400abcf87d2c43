#include "server_path_relation.h"

#include "no_case.h"

namespace tvn {

bool IsSameOrBelowServerPath(std::string_view path, std::string_view ancestor)
{
    while (ancestor.size() > 2 && ancestor.back() == '/')
        ancestor.remove_suffix(1);
    if (path.size() < ancestor.size() || !EqualsNoCase(path.substr(0, ancestor.size()), ancestor))
        return false;
    if (path.size() == ancestor.size() || ancestor.back() == '/')
        return true;
    return path[ancestor.size()] == '/';
}

}  // namespace tvn
